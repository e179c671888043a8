A `*` or `+` over an interval lets each iteration end the interval at any count from its
lower bound on; match() finds what the test finds.
-- args --
["--re-interval", "@PROG"]
-- prog --
BEGIN {
  n = split("xaa=|xaaa=|xaaaaa=|xa=", subject, "|")
  for (i = 1; i <= n; i++) {
    s = subject[i]
    print s, match(s, /x.{2,3}+=/), RLENGTH, (s ~ /x.{2,3}+=/), match(s, /x.{2,}*=/), (s ~ /x.{2,}*=/)
  }
  s = "-aaab-"; print gsub(/a{1,2}*b/, "<&>", s), s
}
-- stdout --
xaa= 1 4 1 1 1
xaaa= 1 5 1 1 1
xaaaaa= 1 7 1 1 1
xa= 0 -1 0 0 0
1 -<aaab>-
