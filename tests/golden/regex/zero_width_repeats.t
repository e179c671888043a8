A repetition that follows a zero-width operator repeats the expression before it together
with the operator; a search must find what the test finds. Here an empty group followed by
the end-of-subject operator \' and `+` matches the empty string at the end.
-- prog --
BEGIN {
  n = split("abc|", subject, "|")
  for (i = 1; i <= n; i++) {
    s = subject[i]
    print "[" s "]", (s ~ /()\'/), match(s, /()\'/), RLENGTH, (s ~ /()\'+/), match(s, /()\'+/), RLENGTH
  }
}
-- stdout --
[abc] 1 4 0 1 4 0
[] 1 1 0 1 1 0
