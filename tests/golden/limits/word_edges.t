A regexp test and a search for positions give the same answer for the word-edge operators.
-- case subject_ends --
At the ends of the subject, `~` and match() agree on \y and \B over empty, blank and word
subjects, and gsub finds the same places.
-- prog --
BEGIN {
  n = split("|x| |ab|a b| a ", subject, "|")
  for (i = 1; i <= n; i++) {
    s = subject[i]
    line = "[" s "]"
    line = line " " ((s ~ /\y/) == (match(s, /\y/) > 0))
    line = line " " ((s ~ /\B/) == (match(s, /\B/) > 0))
    t = s
    line = line " " ((gsub(/\B/, "", t) > 0) == (s ~ /\B/))
    print line
  }
}
-- stdout --
[] 1 1 1
[x] 1 1 1
[ ] 1 1 1
[ab] 1 1 1
[a b] 1 1 1
[ a ] 1 1 1
-- case star_after_word_end --
A `*` after \> gives the same answer in a test and in a search, whatever precedes it: here
every pattern matches the whole subject.
-- prog --
BEGIN {
  print ("y" ~ /.\>*/), match("y", /.\>*/), RLENGTH
  print ("y" ~ /.*\>*/), match("y", /.*\>*/), RLENGTH
  print ("a y" ~ /.*\>*/), match("a y", /.*\>*/), RLENGTH
}
-- stdout --
1 1 1
1 1 1
1 1 3
