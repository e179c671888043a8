ARGV holds the program name and the operands after the program text; ARGC counts them.
Options, the program text and "--" are not operands.
-- prog --
BEGIN { print ARGC; for (i = 0; i < ARGC; i++) print i ": " ARGV[i] }
-- case no_operands --
-- stdout --
1
0: zelk
-- case operands --
-- args --
["-v", "x=1", "--", "@PROG", "a", "-b", "--", "x=2", ""]
-- stdout --
6
0: zelk
1: a
2: -b
3: --
4: x=2
5: 
-- case program_from_file --
-- args --
["-f", "p.awk", "one", "two"]
-- file p.awk --
BEGIN { print ARGC, ARGV[0], ARGV[1], ARGV[2] }
-- stdout --
3 zelk one two
-- case stopped_options_are_operands --
Option processing ends at the unknown option; it and what follows become operands.
-- args --
["-f", "p.awk", "-x", "--lint"]
-- file p.awk --
BEGIN { print ARGC, ARGV[1], ARGV[2] }
-- stdout --
3 -x --lint
-- case operands_look_numeric --
-- args --
["BEGIN { print (ARGV[1] == 10), (ARGV[2] < ARGV[3]) }", "010", "9", "10"]
-- stdout --
1 1
-- case end_marker_after_program_file --
-- args --
["-f", "p.awk", "--", "-x", "--"]
-- file p.awk --
BEGIN { print ARGC, ARGV[1], ARGV[2] }
-- stdout --
3 -x --
