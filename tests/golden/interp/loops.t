Loop statements: where continue and break land, and break/continue outside any loop.
-- case for_continue_runs_the_increment --
-- prog --
BEGIN { for (i = 0; i < 3; i++) { if (i == 1) continue; print i } }
-- stdout --
0
2
-- case do_runs_once_and_continue_goes_to_the_test --
-- prog --
BEGIN { do { print "body"; n++; if (n < 3) continue; print "after" } while (n < 2); print n }
-- stdout --
body
body
2
-- case nested_break_leaves_the_inner_loop --
-- prog --
BEGIN {
  for (i = 1; i <= 2; i++) {
    j = 0
    while (1) { if (++j > 2) break; printf "%d%d ", i, j }
  }
  print ""
  for (;;) { if (++m == 4) break }
  print m
}
-- stdout --
11 12 21 22 
4
-- case break_outside_loop_is_fatal --
-- prog --
BEGIN { } { if ($1 == "x") break; print }
-- stdin --
a
x
b
-- stdout --
a
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=2) fatal: use of `break' outside a loop is not allowed
-- status --
2
-- case lint_warns_first --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { continue }
-- stderr --
zelk: cmd. line:1: warning: use of `continue' outside a loop is not portable
zelk: cmd. line:1: fatal: use of `continue' outside a loop is not allowed
-- status --
2
-- case traditional_break_acts_as_next --
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { } { if ($1 == "x") break; print } { print "2nd" }
-- stdin --
a
x
b
-- stdout --
a
2nd
b
2nd
-- case posix_forbids_it_again --
-- args --
["--posix", "@PROG"]
-- prog --
{ continue }
-- stdin --
a
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) fatal: use of `continue' outside a loop is not allowed
-- status --
2
-- case break_in_function_called_from_loop --
The caller's loops are invisible inside the function.
-- prog --
function f() { break }
BEGIN { while (1) f() }
-- stderr --
zelk: cmd. line:1: fatal: use of `break' outside a loop is not allowed
-- status --
2
-- case for_in_delete_every_element --
-- prog --
BEGIN {
  for (i = 0; i < 200; i++) a[i]
  for (k in a) { delete a[k]; n++ }
  for (k in a) m++
  print n, m + 0
  for (k in a) print "left", k
  a["new"]; for (k in a) print k
}
-- stdout --
200 0
new
-- case for_test_follows_its_operands_types --
The test of a counting loop compares as strings once an operand holds a string, and NaN
stays above every number.
-- prog --
BEGIN {
  n = 5; for (i = 0; i < n; i++) { printf "%d ", i; if (i == 1) n = "10" }; print ""
  for (i = 9; i >= x; i--) if (i == 7) x = "8"; print i
  nan = -log(-1); for (j = 0; j < nan; j++) if (j == 3) break; print j
  for (j = 0; nan <= j; j++) ; print j
  for (i = 0; i < 3; i++) { a[i] = i; i = i "" }; for (k in a) c++; print i, c
}
-- stdout --
0 1 
6
3
0
3 3
-- stderr --
zelk: cmd. line:4: warning: log called with negative argument -1
-- case for_test_operand_made_an_array_by_the_body --
-- prog --
BEGIN { for (i = 0; i <= n; i++) { print i; split("", n) } print "after" }
-- stdout --
0
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `n' in a scalar context
-- status --
2
-- case for_test_left_operand_made_an_array_by_a_call --
-- prog --
function f(a,  k) { for (k = 0; k < 100; k++) a[k] = k }
BEGIN { for (i = 0; n <= 5; i++) { print i; f(n) }; print "after", i }
-- stdout --
0
-- stderr --
zelk: cmd. line:2: fatal: attempt to use array `n' in a scalar context
-- status --
2
