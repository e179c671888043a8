length, index, substr, tolower, toupper and match.
-- case length --
-- stdin --
hello world
-- prog --
{ print length(), length, length($1), length(12345), length(1/3), length("") }
-- stdout --
11 11 5 5 8 0
-- case index --
-- prog --
BEGIN {
  print index("abc", ""), index("abc", "c"), index("abc", "bc"), index("ab", "abc"), index("abcabc", "ca")
  IGNORECASE = 1; print index("ABC", "bc"), index("xYz", "Z")
}
-- stdout --
0 3 2 0 3
2 3
-- case substr --
-- prog --
BEGIN {
  s = "hello"
  print substr(s, 2) "|" substr(s, 10) "|" substr(s, 0, 2) "|" substr(s, -1, 3) "|" substr(s, 1.9)
  print substr(s, 2, 3) "|" substr(s, 5, 1) "|" substr(s, 3, 0) "|" substr(s, 3, -1) "|" substr(s, 4, 100)
  print substr(12345, 2, 2), substr(s, 2.7, 1.9)
}
-- stdout --
ello||he|hel|hello
ell|o|||lo
23 e
-- case substr_lint --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { s = "hello"; x = substr(s, 2); x = substr(s, 10); x = substr(s, 2, 0); x = substr(s, 2) }
-- stderr --
zelk: cmd. line:1: warning: substr: length 5 at position 2 exceeds length of first argument
zelk: cmd. line:1: warning: substr: position 9 is past end of string
zelk: cmd. line:1: warning: substr: length 0 <= 0
zelk: cmd. line:1: warning: substr: length 5 at position 2 exceeds length of first argument
-- case case_mapping --
-- prog --
BEGIN { print toupper("abc XyZ 09"), tolower("ABC xYz"); print (toupper("a\351") == "A\351"), (tolower("\311") == "\311") }
-- stdout --
ABC XYZ 09 abc xyz
1 1
-- case match --
-- prog --
BEGIN {
  print match("foobar", /o+/), RSTART, RLENGTH
  print match("foo", /x/), RSTART, RLENGTH
  print match("abc", ""), RSTART, RLENGTH
  re = "b+"; print match("abbbc", re), RLENGTH
}
-- stdout --
2 2 2
0 0 -1
1 1 0
2 3
