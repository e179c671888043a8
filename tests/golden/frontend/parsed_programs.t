Programs whose meaning is decided by the parse, checked by running them.
-- case statement_lines_in_runtime_errors --
An expression statement takes the line of its last token.
-- prog --
BEGIN {
  x = 0
  y = 1 / x
}
-- stderr --
zelk: cmd. line:3: fatal: division by zero attempted
-- status --
2
-- case statement_line_before_a_comment --
A comment ends the line like a newline: the statement keeps its own line.
-- prog --
BEGIN {
  x = 0
  y = 1 / x  # divides
}
-- stderr --
zelk: cmd. line:3: fatal: division by zero attempted
-- status --
2
-- case statement_ending_in_newlines_keeps_its_line --
A statement followed by blank lines reports its own line, not that of the next token.
-- prog --
BEGIN {
  if (1)
    print 1 / 0

  z = 1
}
-- stderr --
zelk: cmd. line:3: fatal: division by zero attempted
-- status --
2
-- case statement_before_closing_brace --
-- prog --
BEGIN { x = 1
  print x / 0 }
-- stderr --
zelk: cmd. line:2: fatal: division by zero attempted
-- status --
2
-- case default_action_prints_record --
-- prog --
/b/
NR == 1
-- stdin --
a
b
-- stdout --
a
b
-- case pattern_then_braces_on_next_line --
A newline between a pattern and its brace makes two rules.
-- prog --
/b/
{ print "all:" $0 }
-- stdin --
a
b
-- stdout --
all:a
b
all:b
-- case range_pattern --
-- prog --
/2/,/4/ { printf "%s ", $0 } END { print "" }
-- stdin --
1
2
3
4
5
-- stdout --
2 3 4 
-- case unary_minus_and_plus --
-- prog --
BEGIN { x = -5; y = -"5"; z = +"5x"; print x, y, z, -2^2, 2^3^2, !a^0 }
-- stdout --
-5 -5 5 -4 512 0
-- case concatenation_after_comparison --
-- prog --
BEGIN { a = 10; b = 9; s = "xyz"; x = a < b length(s); y = a < b ""; print x, y }
-- stdout --
03 1
-- case divide_assign_and_regexp --
-- prog --
BEGIN { a = 6; a /= 2; print a; x = "a=b"; print (x ~ /=/) }
-- stdout --
3
1
-- case regexp_versus_division --
-- prog --
{ x = 2; print $1 /x/ 2; print /b/ }
-- stdin --
8 b
-- stdout --
2
1
-- case getline_grouping --
-- prog --
BEGIN { while ("echo a; echo b" | getline > 0) n++; print n
        "echo c" | getline x y; print x
        print (getline line < "nope") "z" }
-- stdout --
2
c
-1z
-- case print_grouping --
-- prog --
BEGIN { a = "p"; b = "q"; print (a)(b); print (a) b; print (a, b) > "f"; close("f")
        print a > "g" "h"; close("gh"); getline l < "f"; print l; getline m < "gh"; print m }
-- stdout --
pq
pq
p q
p
-- case default_substitution_and_split --
The two-argument split uses FS as it is when split runs.
-- prog --
{ sub(/a/, "b"); print; FS = ","; n = split("x,y z", arr); print n, arr[1] }
-- stdin --
aaa
-- stdout --
baa
2 x
-- case environ_built_on_mention --
-- args --
["-f", "p.awk"]
-- file p.awk --
BEGIN { print ENVIRON["ZELK_TEST_VAR"] }
-- env --
{"ZELK_TEST_VAR": "seen"}
-- stdout --
seen
-- case string_escapes_and_continuation --
-- prog --
BEGIN { s = "a\"b\
c"; print s, length(s) }
-- stdout --
a"bc 4
-- case traditional_names --
In traditional mode gensub and nextfile are ordinary names.
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { gensub = 1; nextfile = 2; print gensub + nextfile }
-- stdout --
3
-- case posix_func_is_a_name --
-- args --
["--posix", "@PROG"]
-- prog --
BEGIN { func = 4; print func * func }
-- stdout --
16
-- case next_file_acts_as_nextfile --
-- args --
["@PROG", "a", "b"]
-- prog --
{ print FILENAME, $0; next file }
-- file a --
a1
a2
-- file b --
b1
b2
-- stdout --
a a1
b b1
-- stderr --
zelk: cmd. line:1: warning: `next file' is obsolete; use `nextfile'
-- case print_without_items_to_file --
-- prog --
{ print > "out" }
-- stdin --
line
-- after out --
line
