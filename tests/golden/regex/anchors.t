Anchors and embedded newlines: ^ and $ hold only at the ends of the subject, also when the
DFA (which treats newlines as line ends) answers first; a regexp pattern on paragraph
records takes the same path.
-- case match_operators --
-- prog --
BEGIN { s = "a\nb"
        print (s ~ /^b/), (s ~ /a$/), (s ~ /^a/), (s ~ /b$/), ("x\nb" ~ "^b"), (s ~ /a\nb/)
        print match(s, /^b/), match(s, /b$/), RSTART, RLENGTH }
-- stdout --
0 0 1 1 0 1
0 3 3 1
-- case paragraph_records --
-- prog --
BEGIN { RS = "" }
/^b/ { print "starts with b:", NR }
/b$/ { print "ends with b:", NR }
/^c/ { print "starts with c:", NR }
-- stdin --
a
b

c
d
-- stdout --
ends with b: 1
starts with c: 2
