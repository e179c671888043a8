An operand contributes the value it had when it was evaluated, even when a later operand of
the same expression replaces the record, reads the next one or assigns the variable it came
from: a field read first keeps its text through concatenation, comparison and the string
built-ins.
-- stdin --
5 b
ccc ddd
-- case concatenation_keeps_an_earlier_field --
-- prog --
function f() { $0 = "1 2"; return "-" }
NR == 1 { v = $1 f() $1; print v; exit }
-- stdout --
5-1
-- case concatenation_keeps_a_field_across_getline --
The next record is longer than the first: the result is built from the texts as evaluated.
-- prog --
function g() { getline; return "-" }
NR == 1 { v = $1 g() $1; print v, NR }
-- stdout --
5-ccc 2
-- case comparison_keeps_an_earlier_field --
-- prog --
function f() { $0 = "1 2"; return 1 }
NR == 1 { $0 = "5 b"; print ($1 < f()), $1; $0 = "5 b"; print ($1 == f() + 4); exit }
-- stdout --
0 1
1
-- case string_builtins_keep_their_first_argument --
-- prog --
function f() { $0 = "1 2"; return 1 }
NR == 1 {
  $0 = "5 b"; print substr($1, f())
  $0 = "567 b"; print index($1, f() + 5)
  $0 = "555 b"; print match($1, f()), RSTART
  $0 = "%M b"; print strftime($1, f() + 59)
  exit
}
-- stdout --
5
2
0 0
01
-- case substr_across_getline --
-- prog --
function g() { getline; return 2 }
NR == 1 { print substr($0, g()), $0 }
-- stdout --
 b ccc ddd
