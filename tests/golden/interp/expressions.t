Arithmetic, division by zero, concatenation and the order in which stores evaluate.
-- case arithmetic --
-- prog --
BEGIN {
  print -7 % 3, 7.5 % 2, 7 % -3
  print 2^10, 2^-1, 2^0.5, 2^3^2, -2^2
  x = 2; x ^= -2; print x
  x = 5; x %= 3; print x
  print 1e300 * 1e300, -"5", +"3x"
}
-- stdout --
-1 1.5 1
1024 0.5 1.41421 512 -4
0.25
2
inf -5 3
-- case division_by_zero --
-- prog --
BEGIN { print 1/0 }
-- stderr --
zelk: cmd. line:1: fatal: division by zero attempted
-- status --
2
-- case mod_by_zero --
-- prog --
BEGIN { print 1 % 0 }
-- stderr --
zelk: cmd. line:1: fatal: division by zero attempted in mod
-- status --
2
-- case divide_assign_by_zero --
-- prog --
BEGIN { x = 1; x /= 0 }
-- stderr --
zelk: cmd. line:1: fatal: division by zero attempted in /=
-- status --
2
-- case mod_assign_by_zero --
-- prog --
BEGIN { x = 1; x %= 0 }
-- stderr --
zelk: cmd. line:1: fatal: division by zero attempted in %=
-- status --
2
-- case concatenation --
-- prog --
BEGIN { print 1 " " 2 " " 3; x = "a"; print x (x = "b"); x = 1; print x (++x) x (x++) x; print 0.1 "" }
-- stdout --
1 2 3
ab
12223
0.1
-- case order_of_stores --
-- prog --
{ i = 1; $(i) = i++; print; x = 1; x += x++; print x; j = 0; a[j++] += 1; for (k in a) n++; print a[0], j, n }
-- stdin --
p q r
-- stdout --
p 1 r
2
1 1 1
-- case conditional_and_logic --
-- prog --
BEGIN { print (1 ? "y" : "n"), (0 ? "y" : 0 ? "m" : "n"), !"", !"a", (0 && 1/0), (1 || 1/0) }
-- stdout --
y n 1 0 0 1
-- case lint_assignment_in_condition --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { if (x = 0) print "yes"; else print "no" }
-- stdout --
no
-- stderr --
zelk: cmd. line:1: warning: assignment used in conditional context
-- case lint_statement_has_no_effect_each_time --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { for (i = 0; i < 2; i++) { y = 1; x } }
-- stderr regex --
(zelk: [^\n]*warning: statement may have no effect\n)?zelk: cmd\. line:1: warning: statement has no effect\nzelk: cmd\. line:1: warning: statement has no effect
-- case operands_keep_the_value_they_had --
A value read before another operand replaces it is still the old value when it is used.
-- prog --
BEGIN {
  x = "abc"; print (x ~ (x = "b")), x
  x = "a"; print (x == (x = "b")), x
  v = "old"; a[v = "new"] = v; for (k in a) print k, a[k]
  s = "p"; s = s (s = "q") s; print s
}
-- stdout --
1 b
0 b
new old
pqq
-- case function_name_as_value --
-- prog --
function f() { } BEGIN { x = f }
-- stderr --
zelk: cmd. line:1: fatal: function `f' called with space between name and (,
or used in other expression context
-- status --
2
-- case stores_into_numbers_leave_copies_alone --
An increment or compound assignment must not change the values copied from the variable.
-- prog --
function f(p) { i++; return p } BEGIN { i = 1; j = i; a[1] = i; i++; i += 5; print i, j, a[1], f(i), i; k = i++ + i++; print k, i }
-- stdout --
7 1 1 7 8
17 10
-- case regexp_alone_matches_the_record --
-- prog --
/b/ { print "has b:", $0 } !/b/ { print "no b:", $0 } { x = /a/; y = !/a/; print x, y }
-- stdin --
ab
cd
-- stdout --
has b: ab
1 0
no b: cd
0 1
-- case huge_whole_exponents_finish_at_once --
-- prog --
BEGIN { print 1.0000001 ^ 2000000000, 0.9999999 ^ 2147483647, 3 ^ 40, ((-2) ^ 1048577 < 0), 2 ^ 2147483647 }
-- stdout --
7.2259e+86 5.4446e-94 1.21577e+19 1 inf
