Patterns whose backtracking grows exponentially with the subject: every answer must still be
the right one and come promptly, with and without case folding (which leaves the matcher
without the DFA), for a constant and a dynamic regexp, when the match is at the end of the
subject, when many stars or nested stars over empty alternatives compete for a long subject,
and when there is none.
-- prog --
BEGIN {
  s = "aaaaaaaaaaaaaaaaaaaaaaaaaa"
  print match(s "c", /(a*)*b|c/), RLENGTH
  print match(s "b", /(a*)*b/), RLENGTH
  re = "(a|aa)*c"
  print match(s "c", re), RLENGTH, match(s, re)
  print match(s "x" s, /(a|aa)*x(a|aa)*$/), RLENGTH
  t = "a-a-a-a-a-a-a-a-a-a-a-a-a-a-a-"
  print match(t, /...*..*..*.*.**...*..*..\>/), RLENGTH
  u = "|<wxbb#)**|b)*wxPPPPPba!bha|b|b"
  print match(u, /(|(|\<|\W|\<wxbb#)*|b)*wxP/), RLENGTH
  IGNORECASE = 1
  print match(s, /(a*)*b/), (s ~ /(a*)*b/)
  print match(s "C", /(a*)*b|c/), RLENGTH
  print gsub(/(a*)*b|c/, "<&>", s), s
}
-- stdout --
27 1
1 27
1 27 0
1 53
1 29
1 17
0 0
27 1
0 aaaaaaaaaaaaaaaaaaaaaaaaaa
