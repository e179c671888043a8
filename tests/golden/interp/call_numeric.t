Calls used as arithmetic operands are computed as numbers: a body that is one return
statement is evaluated by the call itself, any other body runs as statements. Either way the
operand is the number of the value the call would return, the caller's values keep their
string or number nature, locals are fresh, and messages carry the right line.
-- case results_as_numbers --
Strings, fields, globals, conditions, negation and calls without return, each as an operand.
-- prog --
function str() { return "4.5e1x" }
function glob() { return v }
function fld() { return $1 }
function cond(x) { return x > 1 && x < 5 }
function neg(x) { return -x }
function pick(x) { return x ? "7" : "2" x }
function pw(x) { return x ^ 2 }
function none(x) { x = 5 }
function stmts(x) { x = x "9"; return x }
function nothing() { return }
{ v = "010"
  print str() + 1, glob() + 0, v, (v == 10), fld() * 2, ($1 == 10)
  print 10 * cond(3) + neg(2), 10 * cond(7), pick(1) + 1, pick(0) + 1, pw(3) - 1
  print none(1) + 1, stmts(1) + 1, nothing() + 1, -neg(4) * 1 }
-- stdin --
10.0
-- stdout --
46 10 010 0 20 1
8 0 8 21 8
1 20 1 4
-- case untyped_argument_and_fresh_locals --
An untyped argument read as a number can still become an array afterwards; a local array
of a return-only body is emptied for every call.
-- prog --
function u(a) { return a + 1 }
function f(a,   loc) { return (a in loc) + (loc[a] = a) }
BEGIN { print u(nv) + 1; nv[1] = 2; for (k in nv) c++; print c, nv[1]; print f(1) + f(1) }
-- stdout --
2
1 2
2
-- case position_restored_after_return --
The error after the call in the same expression names the caller's line.
-- prog --
function f(x) {
  return x + 1
}
BEGIN {
  y = f(1) * 2 / 0
}
-- stderr --
zelk: cmd. line:5: fatal: division by zero attempted
-- status --
2
-- case message_inside_the_operand --
-- prog --
function f(x) {
  return 1 / x
}
BEGIN { z = 2 * f(0) }
-- stderr --
zelk: cmd. line:2: fatal: division by zero attempted
-- status --
2
-- case exit_from_an_operand_call --
-- prog --
function e() { exit 3 }
function d(x) { return x + e() }
BEGIN { x = 1 + d(1); print "no" }
END { print "end", x + 0 }
-- stdout --
end 0
-- status --
3
-- case next_from_an_operand_call --
-- prog --
function skip(x) { if (x == "b") next; return 1 }
{ n += skip($1) * 2; print $1, n }
-- stdin --
a
b
c
-- stdout --
a 2
c 4
