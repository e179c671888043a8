Associative arrays: element creation by reference, SUBSEP subscripts, iteration order,
deletion during a scan, and the lint and fatal messages.
-- case reference_creates_in_does_not --
-- prog --
BEGIN { x = a["x"]; for (k in a) n++; print ("x" in a), ("y" in a), n; if (("z" in b) == 0) print "no z" }
-- stdout --
1 0 1
no z
-- case subsep_subscripts --
-- prog --
BEGIN { a[1, 2] = 3; for (k in a) { split(k, p, SUBSEP); print p[1], p[2] }; print ((1, 2) in a)
        SUBSEP = ":"; b["p", "q"]; for (k in b) print k; SUBSEP = 7; c[1, 2]; for (k in c) print k }
-- stdout --
1 2
1
p:q
172
-- case numeric_subscripts_use_convfmt --
-- prog --
BEGIN { a[0.1]; a[12]; CONVFMT = "%.2g"; a[0.123]; for (k in a) print k }
-- stdout --
0.12
12
0.1
-- case order_of_small_set --
The bytes 97, 98, 99 fall into buckets 6, 7 and 8 of 13.
-- prog --
BEGIN { a["c"]; a["a"]; a["b"]; a["k"]; a["x"]; for (k in a) printf "%s ", k; print "" }
-- stdout --
x k a b c 
-- case order_after_growth --
-- prog --
BEGIN { for (i = 1; i <= 143; i++) a[i]; n = 0; for (k in a) if (n++ < 8) printf "%s ", k; print n }
-- stdout --
110 111 112 113 114 115 116 117 143
-- case delete_during_scan --
-- prog --
BEGIN { for (i = 0; i < 300; i++) a[i]; for (k in a) { delete a; n++ }; for (k in a) c++; print n, c + 0
        for (i = 0; i < 300; i++) b[i]; for (k in b) { for (j in b) delete b[j]; m++ }; for (k in b) d++; print m, d + 0 }
-- stdout --
1 0
1 0
-- case lint_warnings --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { a[""] = 1; a[""] = 2; delete a["nope"] }
-- stderr --
zelk: cmd. line:1: warning: subscript of array `a' is null string
zelk: cmd. line:1: warning: delete: index `nope' not in array `a'
-- case delete_from_scalar --
-- prog --
BEGIN { x = 1; delete x[1] }
-- stderr --
zelk: cmd. line:1: fatal: delete: illegal use of variable `x' as array
-- status --
2
-- case subscript_that_empties_the_array --
Evaluating the subscript of a delete or an `in` may change the array itself.
-- prog --
function wipe() { delete a; return 1 } function fill() { a["new"]; return "new" }
BEGIN { a[1]; a[2]; delete a[wipe()]; for (k in a) n++; print n + 0; a["x"]; print (fill() in a), (wipe() in a) }
-- stdout --
0
1 0
-- case insertions_during_a_scan --
A scan visits exactly the elements that were there when it started, also when the body
inserts enough elements to outgrow the table, and renaming keys in place loses none.
-- prog --
BEGIN {
  for (i = 0; i < 130; i++) a[i]
  for (k in a) { n++; a[k "x"] }
  for (k in a) m++
  print n, m
  for (i = 0; i < 300; i++) b["k" i] = i
  for (k in b) { b[toupper(k)] = b[k]; delete b[k] }
  for (k in b) { c++; s += b[k]; if (k !~ /^K/) bad++ }
  print c, s, bad + 0
}
-- stdout --
130 260
300 44850 0
