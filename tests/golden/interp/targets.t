Assignment targets and special-variable hooks.
-- case nr_assignment_continues_counting --
-- prog --
NR == 2 { NR = 10 } { print NR, FNR }
-- stdin --
a
b
c
-- stdout --
1 1
10 2
11 3
-- case nr_from_command_line --
-- args --
["-v", "NR=10", "@PROG"]
-- prog --
{ print NR }
-- stdin --
a
-- stdout --
11
-- case negative_field_is_fatal --
-- prog --
{ $-1 = "x" }
-- stdin --
a
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) fatal: attempt to access field -1
-- status --
2
-- case fractional_field_number --
-- prog --
{ print $1.9, $(2.999) }
-- stdin --
a b c
-- stdout --
a b
-- case nf_assignment_and_field_assignment --
-- prog --
{ NF = 2; print; print NF; $5 = "e"; print NF; print; $0 = "x y z"; print $2, NF }
-- stdin --
1 2 3 4 5
-- stdout --
1 2
2
5
1 2   e
y 3
-- case ignorecase_string_and_number --
-- prog --
BEGIN { IGNORECASE = "0"; print ("ABC" ~ /abc/); IGNORECASE = 0; print ("ABC" ~ /abc/); IGNORECASE = 1; print ("ABC" ~ /abc/) }
-- stdout --
1
0
1
-- case ignorecase_from_command_line_is_a_string --
-- args --
["-v", "IGNORECASE=0", "@PROG"]
-- prog --
BEGIN { print ("ABC" ~ /abc/) }
-- stdout --
1
-- case ignorecase_in_traditional_mode --
-- args --
["--traditional", "--lint", "@PROG"]
-- prog --
BEGIN { IGNORECASE = 1; print ("ABC" ~ /abc/); IGNORECASE = 1 }
-- stdout --
0
-- stderr --
zelk: cmd. line:1: warning: IGNORECASE not supported in compatibility mode
-- case output_separators_and_convfmt --
-- prog --
BEGIN { OFS = "-"; ORS = "|\n"; print "a", "b"; CONVFMT = "%.2f"; x = 3.14159; y = x ""; print y; CONVFMT = "%.6g"; print (x "") }
-- stdout --
a-b|
3.14|
3.14159|
-- case scalar_used_as_array --
-- prog --
BEGIN { x = 1; x[1] = 2 }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use scalar as array
-- status --
2
-- case array_used_as_scalar --
-- prog --
BEGIN { a[1] = 1; print a }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `a' in a scalar context
-- status --
2
-- case range_across_files --
The range stays active from the end of one file into the next.
-- file f1 --
x
start
y
-- file f2 --
z
end
w
start end
v
-- prog --
/start/, /end/ { print FILENAME ": " $0 }
-- operands --
["f1", "f2"]
-- stdout --
f1: start
f1: y
f2: z
f2: end
f2: start end
-- case value_of_an_assignment_to_the_record --
Re-splitting the record after the store may give it a value node of its own; the
assignment's value is the record as it is then.
-- prog --
BEGIN { i = 0; s = ($(i) = "p q"); print s, NF; t = ($0 = "r s t") "x"; print t; if (("u v" in a) == 0) print (($0 = "u v") in a) }
-- stdout --
p q 2
r s tx
0
-- case variable_turned_array_by_the_right_side --
-- prog --
BEGIN { q ^= (q[1] = 2) }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `q' in a scalar context
-- status --
2
-- case parameter_turned_array_by_the_right_side --
-- prog --
function f(a) { a += (a[1] = 1) } BEGIN { f() }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use array `parameter #1' in a scalar context
-- status --
2
-- case variable_holding_input_used_as_array --
-- file f --
line
-- prog --
BEGIN { getline x < "f"; x[1] = 1 }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use scalar as array
-- status --
2
