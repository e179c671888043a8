Diagnostic shapes: program position as "cmd. line:" or the program file name, the input
position once a record was read, and output written before a fatal error comes first.
-- case before_input --
-- prog --
BEGIN {
  print "out"
  x = 1 % 0
}
-- stdout --
out
-- stderr --
zelk: cmd. line:3: fatal: division by zero attempted in mod
-- status --
2
-- case with_input_position --
-- prog --
NR == 2 { print "two"; print 1 / 0 }
-- file data --
a
b
-- operands --
data
-- stdout --
two
-- stderr --
zelk: cmd. line:1: (FILENAME=data FNR=2) fatal: division by zero attempted
-- status --
2
-- case program_file_position --
-- args --
["-f", "prog.awk", "-"]
-- file prog.awk --
# comment

{ x = $1 / 0 }
-- stdin --
5
-- stderr --
zelk: prog.awk:3: (FILENAME=- FNR=1) fatal: division by zero attempted
-- status --
2
-- case warning_from_options_has_no_position --
-- args --
["-mx", "BEGIN { print 1 }"]
-- stdout --
1
-- stderr --
zelk: warning: -m option usage: -m[fr]=nnn
-- case lint_no_program --
-- args --
["--lint", "-f", "empty.awk"]
-- file empty.awk --
# nothing here
-- stderr --
zelk: warning: no program
-- case filename_without_string_form --
FILENAME holding only a number has no string form, so only FNR is shown.
-- prog --
{ FILENAME = 12; x = 1 / 0 }
-- stdin --
r
-- stderr --
zelk: cmd. line:1: (FNR=1) fatal: division by zero attempted
-- status --
2
