-v assignments run before BEGIN, decode escapes, keep the rest of the text after the first
'=', and give values that compare as numbers when they look numeric.
-- case escapes_and_numbers --
-- args --
["-v", "s=a\\tb", "-vn=010", "--assign=e=x=y", "-v", "big=1e3", "-v", "hex=0x1A", "-v", "t= 12 ", "BEGIN { print s; print (n < 9), n + 0, (n == 10); print e; print (big == 1000), (hex == 26), (t == 12); print length(t) }"]
-- stdout --
a	b
0 10 1
x=y
1 0 1
4
-- case string_values_stay_strings --
Non-numeric text compares as a string.
-- args --
["-v", "a=10x", "-v", "b=9x", "BEGIN { print (a < b) }"]
-- stdout --
1
-- case later_assignment_wins --
-- args --
["-v", "x=1", "-v", "x=2", "BEGIN { print x }"]
-- stdout --
2
-- case special_variables_run_their_hooks --
OFS and NR go through their hooks; FS and RS shape the input.
-- args --
["-v", "OFS=-", "-v", "NR=10", "-v", "FS=:", "-v", "RS=;", "{ print NR, $2 }"]
-- stdin noeol --
a:b;c:d
-- stdout --
11-b
12-d
-- case illegal_name --
-- args --
["-v", "1x=3", "BEGIN { print 1 }"]
-- stderr --
zelk: fatal: illegal name `1x' in variable assignment
-- status --
2
-- case empty_name --
-- args --
["-v", "=3", "BEGIN { print 1 }"]
-- stderr --
zelk: fatal: illegal name `' in variable assignment
-- status --
2
-- case function_name --
-- args --
["-v", "f=1", "function f() { } BEGIN { print 1 }"]
-- stderr --
zelk: cmd. line:1: fatal: function name `f' previously defined
-- status --
2
-- case operand_assignment --
An operand var=value is performed when the input reaches it, with the same rules.
-- prog --
{ print x, $0 }
-- operands --
x=a\tb
data
x=010
data
-- file data --
r
-- stdout --
a	b r
010 r
-- case more_special_variables --
NF given before any record exists leaves BEGIN with NF 0; CONVFMT, OFMT and SUBSEP take
effect through their hooks; a -v value is a string, so IGNORECASE=0 turns folding on.
-- args --
["-v", "NF=3", "-v", "CONVFMT=%.2f", "-v", "SUBSEP=:", "-v", "IGNORECASE=0", "BEGIN { print NF; x = 3.14159; print x \"\"; a[1,2]; for (k in a) print k; print (\"ABC\" ~ /abc/) }"]
-- stdout --
0
3.14
1:2
1
-- case OFMT --
-- args --
["-v", "OFMT=%.1f", "BEGIN { print 3.14159 }"]
-- stdout --
3.1
-- case operand_names_a_function --
-- prog --
function f() { } { print }
-- operands --
f=1
-- stdin --
x
-- stderr --
zelk: fatal: `f' is a function, assignment is not allowed
-- status --
2
-- case operand_names_an_array --
The assignment is reached after the first input, so the input position is shown.
-- prog --
{ a[1] = 1 } END { print "never" }
-- operands --
-
a=1
-- stdin --
x
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) fatal: attempt to use array `a' in a scalar context
-- status --
2
