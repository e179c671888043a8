User function calls: by-value scalars, by-reference arrays, untyped arguments that become
arrays, fresh locals, recursion, surplus arguments and the fatal misuses.
-- case by_value --
-- prog --
function f(a) { a = 5 } BEGIN { x = 1; f(x); print x }
-- stdout --
1
-- case untyped_argument_becomes_array --
-- prog --
function f(a) { a["k"] = 1 } BEGIN { f(arr); for (k in arr) n++; print arr["k"], n }
-- stdout --
1 1
-- case array_by_reference --
-- prog --
function f(a) { delete a } function g(a) { for (i = 0; i < 500; i++) a[i] = i } BEGIN { b[1]; f(b); print (1 in b); g(b); for (k in b) n++; print n, b[499] }
-- stdout --
0
500 499
-- case global_and_parameter_name_one_array --
The function reaches the array under both names; no copy can diverge.
-- prog --
function count(arr,   k, n) { for (k in arr) n++; return n }
function f(a) { g["x"] = 1; a["y"] = 2; print count(g), count(a), ("y" in g) }
BEGIN { f(g); print count(g) }
-- stdout --
2 2 1
2
-- case untyped_through_two_calls --
-- prog --
function inner(a) { a[1] = "deep" } function outer(b) { inner(b) } BEGIN { outer(z); print z[1] }
-- stdout --
deep
-- case local_array_fresh_each_call --
-- prog --
function f(a, b) { b[1] = a; return b[1] } BEGIN { print f(7); print f(8) }
-- stdout --
7
8
-- case local_array_is_emptied --
-- prog --
function f(n,   loc, k, c) { if (n in loc) print "stale"; loc[n] = 1; for (k in loc) c++; return c } BEGIN { print f(1) f(1) f(2) }
-- stdout --
111
-- case recursion --
-- prog --
function fact(n) { return n <= 1 ? 1 : n * fact(n - 1) } BEGIN { print fact(10) }
-- stdout --
3628800
-- case deep_recursion --
Far deeper than an ordinary thread stack allows.
-- prog --
function d(n) { return n == 0 ? 0 : 1 + d(n - 1) } BEGIN { print d(100000) }
-- stdout --
100000
-- case return_without_value --
-- prog --
function f(a) { return } BEGIN { x = f(1); print length(x) "|" x "|" }
-- stdout --
0||
-- case surplus_arguments_not_evaluated --
-- prog --
function f(a) { return a } BEGIN { print f(1, i++, i++); print i + 0 }
-- stdout --
1
0
-- stderr --
zelk: cmd. line:1: warning: function `f' called with more arguments than declared
-- case not_defined --
-- prog --
BEGIN { nosuch(1) }
-- stderr --
zelk: cmd. line:1: fatal: function `nosuch' not defined
-- status --
2
-- case scalar_parameter_as_array --
-- prog --
function f(a) { a[1] = 1 } BEGIN { x = 5; f(x) }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use scalar parameter 1 as an array
-- status --
2
-- case array_parameter_as_value --
-- prog --
function f(a, b) { return b + 1 } BEGIN { arr[1]; f(1, arr) }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `parameter #2' in a scalar context
-- status --
2
-- case function_name_assigned --
-- prog --
function f() { } BEGIN { f = 1 }
-- stderr regex --
zelk: .*`f' is a function, assignment is not allowed
-- status --
2
-- case next_inside_function_leaves_no_trace --
-- prog --
function f(x,   l) { l[x]; for (k in l) while (1) next }
{ f($1); print "no" }
END { for (i = 0; i < 3; i++) { if (i == 1) continue; print "end", i } }
-- stdin --
a
b
-- stdout --
end 0
end 2
-- case runaway_recursion_is_a_clean_fatal --
-- prog --
function d(n) { return d(n + 1) } BEGIN { print d(1) }
-- stderr --
zelk: cmd. line:1: fatal: stack overflow: recursion too deep
-- status --
2
-- case untyped_parameter_read_then_subscripted --
The value read from the parameter stays valid when the parameter turns into an array.
-- prog --
function f(a) { a[1] = a; a[2] = a[1] "z" } function g(p, q) { q[1] = p; p["k"] = q[1] "y" }
BEGIN { f(x); print "[" x[1] "]", "[" x[2] "]"; g(u); print "[" u["k"] "]" }
-- stdout --
[] [z]
[y]
-- case untyped_argument_made_array_through_its_global_name --
The global becomes an array while the call runs; the parameter names that same array.
-- prog --
BEGIN { f(g); print (1 in g), (2 in g) }
function f(a) { g[1]; g[2]; print (1 in a); for (k in a) n++; print n; delete a[1]; a[3] = 1 }
-- stdout --
1
2
0 1
-- case untyped_argument_read_as_value_after_global_became_array --
-- prog --
BEGIN { f(g) } function f(a) { g[1]; print a }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `parameter #1' in a scalar context
-- status --
2
-- case parameter_values_returned --
A parameter's own value becomes the result; the caller's variables and fields keep theirs.
-- prog --
function id(a) { return a }
function twice(a) { a = a a; return a }
function sum(n) { return n <= 0 ? n : n + sum(n - 1) }
{ s = "abc"; t = id(s); s = "z"; u = id($1); $0 = "other"; print t, s, u, twice(t), t, id(3 * 2), id(s - 1), sum(4), id(v) "|" length(v) }
-- stdin --
first line
-- stdout --
abc z first abcabc abc 6 -1 10 |0
-- case message_inside_a_return_only_body --
The message names the line of the return statement, not the line of the call.
-- prog --
function f(x) {
  return 1 / x
}
BEGIN { y = f(1)
  z = f(0) }
-- stderr --
zelk: cmd. line:2: fatal: division by zero attempted
-- status --
2
-- case frames_across_a_deep_recursion --
Every level keeps its own number, local array and untyped local while thousands of frames
lie above it; each level's local array is the next level's array parameter.
-- prog --
function walk(n, up,   mine, k, c) {
  mine[n] = n; up["child"] = n
  if (n > 0) walk(n - 1, mine)
  for (k in mine) c++
  if (c != (n > 0 ? 2 : 1) || mine[n] != n || (n > 0 && mine["child"] != n - 1) || k == "") bad++
  return c
}
function one(a) { return a }
BEGIN { walk(5000, top); for (k in top) t++; print bad + 0, top["child"], t; n = 3; print one(n - 1, i++) + 0, i + 0 }
-- stdout --
0 5000 1
2 0
-- stderr --
zelk: cmd. line:9: warning: function `one' called with more arguments than declared
