The walk over ARGV: assignments performed when reached, standard input after operands that
are all assignments, deleted, empty and added operands, ARGIND, NR and FNR across files, and
operands that only look like assignments.
-- file a --
1
2
-- file b --
3
-- case assignment_between_files --
-- prog --
{ print FILENAME, x, $0, NR, FNR, ARGIND }
-- operands --
["a", "x=5", "b"]
-- stdout --
a  1 1 1 1
a  2 2 2 1
b 5 3 3 1 3
-- case only_assignments_read_stdin --
-- prog --
BEGIN { print "[" FILENAME "]" } { print FILENAME, x, y, $0 } END { print NR, FILENAME }
-- operands --
["x=1", "y=a\\tb"]
-- stdin --
in
-- stdout --
[]
- 1 a	b in
1 -
-- case deleted_empty_and_added_operands --
-- prog --
BEGIN { delete ARGV[1]; ARGV[ARGC++] = "a" } { print FILENAME, $0 }
-- operands --
["b", "", "b"]
-- stdout --
b 3
a 1
a 2
-- case argc_lowered --
-- prog --
BEGIN { ARGC = 2 } { print FILENAME, $0 }
-- operands --
["b", "a"]
-- stdout --
b 3
-- case operand_with_bad_name_is_a_file --
-- file x=1 --
from file
-- prog --
{ print FILENAME ": " $0 } END { print "x=" x }
-- operands --
["./x=1"]
-- stdout --
./x=1: from file
x=
-- case dash_and_dev_stdin --
-- prog --
{ print FILENAME, FNR, $0 }
-- operands --
["a", "-"]
-- stdin --
s
-- stdout --
a 1 1
a 2 2
- 1 s
-- case filename_in_end --
-- prog --
END { print FILENAME, NR, $0 }
-- operands --
["a", "b"]
-- stdout --
b 3 3
