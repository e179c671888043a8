Match tests give the answers of match() and gsub also where the DFA sees the subject
differently from the matcher or must see the subject's ends as it does: \y and \B at the ends
of the subject, a word operator at the offset where gsub resumes (the byte before it decides), the subject anchors \` and \' next to
an embedded newline, line and word anchors as alternatives before one position, and word
operators next to an underscore (a word byte, as for \w).
-- prog --
BEGIN {
  s = "abb"; n = gsub(/\Bb/, "X", s); print n, s
  s = "ab ab"; n = gsub(/\>/, "X", s); print n, s
  s = "a\nb"; print (s ~ /a\'/), match(s, /a\'/), (s ~ /\`b/), match(s, /\`b/), (s ~ /a\'|\`b/)
  print ("" ~ /\B/), match("", /\B/), (" " ~ /\y/), match(" ", /\y/), ("x" ~ /x\y/)
  print ("aa" ~ /(\>|$)a/), match("aa", /(\>|$)a/), ("b a" ~ /(\<|^)a/)
  print ("a_" ~ /a\>/), match("a_", /a\>/), ("_a" ~ /\<a/), ("x _" ~ /\<_/), match("x _", /\<_/)
  s = "ab_c d"; n = gsub(/\>/, "|", s); print n, s
}
-- stdout --
2 aXX
2 abX abX
0 0 0 0 0
1 1 0 0 1
0 0 1
0 0 0 1 3
2 ab_c| d|
