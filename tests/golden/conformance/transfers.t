next, nextfile, exit and return from inside functions and loops: each lands where it belongs
and every loop and call it leaves behaves afterwards as if it had ended normally.
-- case exit_from_loops_inside_a_function --
-- prog --
function f(v,   k) { while (1) for (k in a) exit v }
BEGIN { a[1] }
NR == 2 { f(4); print "no" }
{ print }
END { print "end", NR }
-- stdin --
1
2
3
-- stdout --
1
end 2
-- status --
4
-- case exit_in_a_function_called_from_END --
A plain exit in END keeps the status of the exit that started END and ends the END list.
-- prog --
function f() { exit }
NR == 1 { exit 3 }
END { print "a"; f(); print "b" }
END { print "c" }
-- stdin --
x
-- stdout --
a
-- status --
3
-- case next_in_a_function_ends_BEGIN --
The BEGIN list ends, including its later rules, and the input is read all the same.
-- prog --
function f() { next }
BEGIN { print "a"; f(); print "b" }
BEGIN { print "c" }
{ print "rec", $0 }
END { print "end" }
-- stdin --
x
y
-- stdout --
a
rec x
rec y
end
-- case next_in_a_function_ends_END --
-- prog --
function f() { next }
END { print "a"; f(); print "b" }
END { print "c" }
-- stdin --
x
-- stdout --
a
-- case nextfile_from_loops_inside_a_function --
Later loops and breaks in the same rule work as usual on the next file.
-- prog --
function skip(  i) { for (i = 0; i < 5; i++) while (1) if (i == 2) nextfile; else break }
FNR == 2 { skip() }
{ n = 0; while (n < 3) { n++; if (n == 2) break }; print FILENAME, $0, n }
END { print NR }
-- operands --
a
b
-- file a --
1
2
3
-- file b --
x
y
-- stdout --
a 1 2
b x 2
4
-- case return_from_loops_inside_a_call_inside_a_loop --
-- prog --
function find(a, w,   k) {
  for (k in a) {
    while (1) { if (a[k] == w) return k; break }
  }
  return "none"
}
BEGIN {
  t["x"] = 1; t["y"] = 2
  for (i = 1; i <= 4; i++) { if (i == 3) continue; print i, find(t, i) }
}
-- stdout --
1 x
2 y
4 none
-- case getline_inside_a_function_moves_the_main_input --
-- prog --
function pull() { getline; return $0 }
NR == 1 { print pull(), NR, FNR; next }
{ print "rule", $0, NR }
-- stdin --
a
b
c
-- stdout --
b 2 2
rule c 3
-- case exit_status_string_with_a_number_prefix --
-- prog --
BEGIN { exit "3abc" }
-- status --
3
-- case exit_status_truncated --
-- prog --
BEGIN { exit 2.9 }
-- status --
2
-- case exit_status_negative --
-- prog --
BEGIN { exit -1 }
-- status --
255
-- case exit_status_wraps --
-- prog --
BEGIN { exit 256 }
-- status --
0
-- case traditional_continue_in_a_function_acts_as_next --
The caller's loop is hidden from the function, so continue there is outside any loop; in
traditional mode it acts as next, which ends the BEGIN list.
-- args --
["--traditional", "function f() { continue } BEGIN { while (i++ < 3) { f(); print \"no\" } print \"after\" } { print \"rec\", $0 }"]
-- stdin --
r
-- stdout --
rec r
-- case traditional_break_in_a_function_called_from_END --
-- args --
["--traditional", "function f() { break } END { print \"a\"; f(); print \"b\" } END { print \"c\" }"]
-- stdout --
a
