Functions that compute a number from numbers (a body of one return over parameters,
numeric constants, arithmetic, relations, logic, the conditional operator and such calls)
are worked out as numbers when called as arithmetic operands with number arguments. Each
case compares that path with the same call made for its value, and with arguments that are
not numbers, which must take the general path.
-- case same_results_both_ways --
print f(...) makes the value; f(...) + 0 is the numeric path.
-- prog --
function even(n) { return n == 0 ? 1 : odd(n - 1) }
function odd(n) { return n == 0 ? 0 : even(n - 1) }
function cmp(a, b) { return (a < b) * 4 + (a == b) * 2 + (a > b) }
function m(a, b) { return (-a) % b + a ^ 2 - !a }
function safe(n) { return n != 0 && 10 / n > 1 }
function either(n) { return n == 0 || 10 % n == 0 }
function eight(a, b, c, d, e, f, g, h) { return a + b + c + d + e + f + g + h }
function nine(a, b, c, d, e, f, g, h, i) { return a + b + c + d + e + f + g + h + i }
function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2) }
BEGIN {
  x = log(-1); inf = -log(0)
  print even(10), odd(7), even(7), cmp(x, 1), cmp(x, x), cmp(1, x), cmp(inf, x), cmp(2, 2)
  print even(10) + 0, odd(7) + 0, even(7) + 0, cmp(x, 1) + 0, cmp(x, x) + 0, cmp(1, x) + 0, cmp(inf, x) + 0, cmp(2, 2) + 0
  print m(7, 3), m(2.5, 1), m(0, 4), safe(0), safe(5), either(0), either(3), either(5)
  print m(7, 3) + 0, m(2.5, 1) + 0, m(0, 4) + 0, safe(0) + 0, safe(5) + 0, either(0) + 0, either(3) + 0, either(5) + 0
  print eight(1, 2, 3, 4, 5, 6, 7, 8) + 0, nine(1, 2, 3, 4, 5, 6, 7, 8, 9) + 0, fib(20) + 0, 2 * fib(x = 10)
}
-- stdout --
1 1 0 1 2 4 4 2
1 1 0 1 2 4 4 2
48 5.75 -1 0 1 1 0 1
48 5.75 -1 0 1 1 0 1
36 45 6765 110
-- case arguments_that_are_not_numbers --
A string compares as a string even after its number was taken; a numeric string from input
compares as a number; a missing argument is an untyped local; an unset variable passed stays
free to become an array.
-- prog --
function lt(a, b) { return a < b }
function two(a, b) { return a + b }
function z(a) { return a < 1 }
{ v = "10"; y = v + 0
  print lt(v, 9) + 0, lt($1, 9) + 0, lt(v - 0, 9) + 0, two(1) + 0, two("3x", 1) + 0, z(u) + 0
  u[1] = "x"; print u[1] }
-- stdin --
10
-- stdout --
1 0 0 1 4 1
x
-- case division_by_zero_names_the_inner_body --
-- prog --
function inv(x) {
  return 1 / x
}
function f(n) {
  return n + inv(n - 3)
}
BEGIN { print f(5) + 0; print f(3) + 0 }
-- stdout --
5.5
-- stderr --
zelk: cmd. line:2: fatal: division by zero attempted
-- status --
2
-- case modulo_by_zero --
-- prog --
function r(a, b) { return a % b }
BEGIN { print r(7, 2) + 0
  print r(7, 0) * 2 }
-- stdout --
1
-- stderr --
zelk: cmd. line:1: fatal: division by zero attempted in mod
-- status --
2
-- case runaway_recursion_through_two_functions --
-- prog --
function down(n) { return up(n + 1) }
function up(n) {
  return 1 + down(n + 1)
}
BEGIN { x = 1 + down(1) }
-- stderr regex --
zelk: cmd\. line:[13]: fatal: stack overflow: recursion too deep
-- status --
2
-- case not_a_number_operands --
When both operands of + or * are not-a-number, the left one is the result, on every path.
-- prog --
function add(a, b) { return a + b }
function mul(a, b) { return a * b }
function pair(a, b) { return add(a, b) + add(b, a) }
BEGIN { x = log(-1); y = -x
  print x + y, y + x, x * y, y * x
  print add(x, y), add(y, x), mul(x, y), mul(y, x)
  print add(x, y) + 0, add(y, x) + 0, mul(x, y) + 0, mul(y, x) + 0, pair(x, y) + 0, pair(y, x) + 0 }
-- stdout --
-nan nan -nan nan
-nan nan -nan nan
-nan nan -nan nan -nan nan
-- case guarded_return_bodies --
A body `if (C) return A; return B`, or with `else return B`, is a numeric function too; a
message takes the line of the statement it comes from.
-- prog --
function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2) }
function sgn(x) { if (x < 0) return -1; else return x > 0 }
function inv(x) {
  if (x > 100)
    return 100 / (x - 200)
  return 1 / x
}
BEGIN {
  print fib(20) + 0, fib(20), sgn(-3) + sgn(0) * 10 + sgn(7) * 100, sgn("-3x") + 0
  print inv(4) + 0, inv(300) + 0
  print inv(0) + 0
}
-- stdout --
6765 6765 99 -1
0.25 1
-- stderr --
zelk: cmd. line:6: fatal: division by zero attempted
-- status --
2
