A word edge (\y) needs a word byte on exactly one side, and \B holds elsewhere; the start and
the end of the subject count as non-word sides. Tests, match() and gsub find the same edges
(gsub does not search again once an empty match made it step over the last byte).
-- prog --
BEGIN {
  print ("" ~ /\B/), (" " ~ /\B/), ("" ~ /\y/), (" " ~ /\y/), match(" a", /\y/)
  n = split("| |a| a |a b|ab", subject, "|")
  for (i = 1; i <= n; i++) {
    s = subject[i]; t = s; u = s
    print "[" s "]", (s ~ /\y/), match(s, /\y/), gsub(/\y/, "|", t), t, (s ~ /\B/), match(s, /\B/), gsub(/\B/, "-", u), u
  }
}
-- stdout --
1 1 0 0 2
[] 0 0 0  1 1 1 -
[ ] 0 0 0   1 1 1 - 
[a] 1 1 1 |a 0 0 0 a
[ a ] 1 2 2  |a|  1 1 2 - a -
[a b] 1 1 3 |a| |b 0 0 0 a b
[ab] 1 1 2 |ab| 1 2 1 a-b
