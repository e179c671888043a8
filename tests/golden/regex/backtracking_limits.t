A search remembers the branch states it visited (inside an interval with the counters), so
pathological repetitions answer exactly, with their groups, with and without case folding.
Where the matcher still gives up (here: more intervals than the state keys hold) the match
span comes from the automaton, the groups unset; where the automaton cannot decide either
(case folding, back-references) the run ends with a fatal error, never with a silent "no
match". A folded search whose backtracking grows exponentially costs no more than its branch
states, across all start positions.
-- case interval --
-- args --
["--re-interval", "@PROG"]
-- prog --
BEGIN {
  s = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
  print match(s "c", /((a*)*b){1,2}|c/), RLENGTH
  print match(s "cxx" s "b", /((a*)*b){1,2}|cx/), RLENGTH
  n = split(s "c" s "b", parts, /((a*)*b){1,2}|c/); print n, length(parts[1]), length(parts[2])
  print gensub(/((a|aa)*c){1,2}/, "<\\1>", "g", "x" s "cx")
  IGNORECASE = 1
  print match(s "C", /((a*)*b){1,2}|c/), RLENGTH, gensub(/((a|aa)*c){2}|x/, "<\\1>", "g", "x" s "cx")
}
-- stdout --
41 1
41 2
3 40 0
x<aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac>x
41 1 <>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac<>
-- case nested_intervals --
An interval over an interval holds no other branch than its counted ones, which are
remembered too; with an alternation beside it, the search has no work budget.
-- args --
["--re-interval", "-v", "IGNORECASE=1", "@PROG"]
-- prog --
BEGIN {
  s = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
  print match(s, /x{1,3}{1,23}1/), match(s "1", /x{1,3}{1,23}1/), RLENGTH
  print match(s, /a"b|x{1,3}{1,23}1/), match(s "1", /a"b|x{1,3}{1,23}1/), RLENGTH
}
-- stdout --
0 1 41
0 1 41
-- case many_intervals --
-- args --
["--re-interval", "@PROG"]
-- prog --
BEGIN {
  s = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
  print match(s "c", /((a*)*b){1,2}|c|d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}/), RLENGTH
  print gensub(/((a|aa)*c){1,2}|d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}/, "<\\1>", "g", "x" s "cx")
}
-- stdout --
41 1
x<>x
-- case folded_many_intervals --
-- args --
["--re-interval", "-v", "IGNORECASE=1", "@PROG"]
-- prog --
BEGIN { s = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"; print match(s "c", /((a*)*b){1,2}|c|d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}d{1,2}/) }
-- stderr --
zelk: cmd. line:1: fatal: regexp_search: the regular expression needs more backtracking than allowed on a subject of 41 bytes
-- status --
2
-- case backreference --
-- prog --
BEGIN { s = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"; print match(s "c", "(a)(a)(a)(a)(a)(a)(a)((a*)*)\\8b|c") }
-- stderr --
zelk: cmd. line:1: fatal: regexp_search: the regular expression needs more backtracking than allowed on a subject of 41 bytes
-- status --
2
-- case folded_separator --
-- args --
["-v", "IGNORECASE=1", "-v", "FS=.*.*.*,4", "@PROG"]
-- prog --
BEGIN {
  for (i = 0; i < 200; i++) { $0 = sprintf("%100s", ""); n += NF }
  $0 = sprintf("%100s", ",4") "x"
  print n, NF, length($1), $2
}
-- stdout --
200 2 0 x
-- case intervals_too_large_for_the_automaton --
Nested intervals too large for the DFA: a subject without the c is answered at once, one with
it is matched.
-- args --
["--re-interval", "@PROG"]
-- prog --
BEGIN {
  s = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
  print match(s, /((a|aa){1,200}){1,200}c/), RLENGTH
  print match(s "c", /((a|aa){1,200}){1,200}c/), RLENGTH
  print match("xaac", /x((a|aa){1,200}){2,200}c/), RLENGTH
}
-- stdout --
0 -1
1 41
1 4
