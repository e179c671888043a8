The operations the prepare step chooses (steps, compound and number stores of variables and
parameters, element stores, concatenation into a variable, comparisons of plain operands and
record counters) give what the general evaluation gives, also for strings, values used as
results, and variables that have turned into arrays. CI runs these cases through both.
-- case results --
-- args --
["-f", "prog.awk", "in.txt"]
-- file prog.awk --
function loc(x,   y) { y = x * 2; y += 1; y -= 1; return y }
BEGIN {
  s = "abc"; s += 1; t = "3x"; t -= 1; u = ""; u++; print s, t, u
  n = 5; m = (n += 1); k = n++; j = ++n; print n, m, k, j
  x = "7"; x += x; print x
  v = 2; v *= v; w = 10; w -= v; print v, w
  c = "a"; c = c "b"; c = c 1; d = c "z"; print c, d, length(c)
  e = 1 2; f = e e; print e, f
  NR = 5; print (NR > 3), (NR == 5), (FNR < NR)
  print loc(4), loc("2x")
  z = 1; z = z < 2; print z
  q[1] = 5; q[2] += 1; q[1] = q[1] + 1; print q[1], q[2]
}
{ sum += $2; cnt += 1; nf += NF; prod *= 1 }
END { print sum, cnt, nf, NR, FNR }
-- file in.txt --
a 1
b 2.5
c x
-- stdout --
1 2 1
8 6 6 8
14
4 6
ab1 ab1z 3
12 1212
1 1 1
8 4
1
6 1
3.5 3 6 8 3
-- case array_step_by_one --
-- prog --
BEGIN { split("a", v); v += 1 }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `v' in a scalar context
-- status --
2
-- case array_step --
-- prog --
BEGIN { split("a", v); v++ }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `v' in a scalar context
-- status --
2
-- case array_number_store --
-- prog --
BEGIN { split("a", v); v = 1 + 2 }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `v' in a scalar context
-- status --
2
-- case array_concatenation --
-- prog --
BEGIN { split("a", v); v = "a" "b" }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `v' in a scalar context
-- status --
2
-- case array_parameter_number_store --
-- prog --
function f(a) { a = 2 * 3 } BEGIN { split("x", b); f(b) }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `parameter #1' in a scalar context
-- status --
2
-- case array_comparison --
-- prog --
BEGIN { split("a", v); if (v < 1) print "no" }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `v' in a scalar context
-- status --
2
-- case array_compound_by_nf --
-- prog --
BEGIN { split("a", v); v += NF }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `v' in a scalar context
-- status --
2
-- case field_by_variable --
-- prog --
BEGIN { $0 = "a b c"; i = 2; printf "%s|", $i; i = "3"; printf "%s|", $i; i = 2.5; printf "%s|", $i; i = 0; printf "%s|", $i; i = "x"; print $i; i = -1; print $i }
-- stdout --
b|c|b|a b c|a b c
-- stderr --
zelk: cmd. line:1: fatal: attempt to access field -1
-- status --
2
-- case nf_in_conditions --
-- prog --
{ n = 0; for (i = 1; i <= NF; i++) n++; printf "%d %d %d|", n, (NF > 2), (2 < NF) } END { NF = 1; print (NF == 1), $0 }
-- stdin --
a b c
d

e f
-- stdout --
3 1 1|1 0 0|0 0 0|2 0 0|1 e
-- case relations_with_numbers --
A relation with a number by construction on one side (a numeric built-in, getline, an
arithmetic result) compares numerically against a number or a number-looking input, and as
strings against a string.
-- prog --
function p(a, b) { return (a < length(b)) (a == index(b, "c")) (a > split(b, t)) }
BEGIN {
  x = "10"; y = "abc"; z = 3; w = "3.0"
  print (x < length("abcdefghijk")), (y < length("ab")), (z == index("abc", "c")), (w == index("abc", "c"))
  print p(2, "abc"), p("2", "abc"), p("x", "abc"), p(u, "")
  print (length("ab") == 2), (NR < length("x")), ((getline q < "/nonexistent") < 0), (int(3.7) == 3)
  $0 = "3 abc"; print ($1 == length($2)), ($2 > length($2)), ($1 < int("4x"))
}
-- stdout --
1 0 1 0
101 101 001 010
1 1 1 1
1 1 1
