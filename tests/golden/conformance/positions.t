Positions in run-time diagnostics: a statement inside a function reports the file and line of
the function's own text, whichever source calls it; after the call returns the caller's
position is in force again; the input part shows the FILENAME and FNR of the last record read
by any main-input form, and the FILENAME a program assigned.
-- file lib.awk --
# helpers
function ratio(a, b,   q)
{
	q = a / b
	return q
}
function lg(x) { return log(x) }
-- file d --
6 3
1 0
-- case function_in_a_program_file_called_from_text --
-- args --
["-f", "lib.awk", "--source", "{ print ratio($1, $2) }", "d"]
-- stdout --
2
-- stderr --
zelk: lib.awk:4: (FILENAME=d FNR=2) fatal: division by zero attempted
-- status --
2
-- case function_called_from_a_second_program_file --
-- args --
["-f", "lib.awk", "-f", "main.awk", "d"]
-- file main.awk --
NR == 2 {
	print "second"
	print ratio($1, $2)
}
-- stdout --
second
-- stderr --
zelk: lib.awk:4: (FILENAME=d FNR=2) fatal: division by zero attempted
-- status --
2
-- case caller_position_after_the_call --
-- args --
["-f", "lib.awk", "--source", "BEGIN { x = lg(-1)\n  y = x \"\"\n  z = 1 / 0 }"]
-- stderr --
zelk: lib.awk:7: warning: log called with negative argument -1
zelk: cmd. line:3: fatal: division by zero attempted
-- status --
2
-- case caller_position_within_the_calling_statement --
-- args --
["-f", "lib.awk", "--source", "BEGIN { x = lg(-1) / 0 }"]
-- stderr --
zelk: lib.awk:7: warning: log called with negative argument -1
zelk: cmd. line:1: fatal: division by zero attempted
-- status --
2
-- case program_from_standard_input --
-- args --
["-f", "-"]
-- stdin --
BEGIN {
 x = 1
 y = x / 0
}
-- stderr --
zelk: -:3: fatal: division by zero attempted
-- status --
2
-- case plain_getline_in_BEGIN_gives_an_input_position --
-- prog --
BEGIN { getline; print $0; x = 1 / 0 }
-- stdin --
q
-- stdout --
q
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) fatal: division by zero attempted
-- status --
2
-- case redirected_getline_gives_none --
-- prog --
BEGIN { getline l < "d"; "echo x" | getline m; print l, m; x = 1 / 0 }
-- stdout --
6 3 x
-- stderr --
zelk: cmd. line:1: fatal: division by zero attempted
-- status --
2
-- case END_after_two_files --
-- prog --
END { print FILENAME, FNR, NR; printf "%d" }
-- operands --
d
lib.awk
-- stdout --
lib.awk 7 9
-- stderr --
zelk: cmd. line:1: (FILENAME=lib.awk FNR=7) fatal: not enough arguments to satisfy format string
	`%d'
	^ ran out for this one
-- status --
2
-- case assigned_filename --
-- prog --
FNR == 2 { FILENAME = "other" }
{ x = 1 / $2 }
-- operands --
d
-- stderr --
zelk: cmd. line:2: (FILENAME=other FNR=2) fatal: division by zero attempted
-- status --
2
-- case warning_then_fatal_in_a_function_across_records --
-- args --
["-f", "lib.awk", "--source", "{ v = lg($1 - 3); if (NR == 1) print v }\nEND { print ratio(NR, 0) }", "d"]
-- stdout --
1.09861
-- stderr --
zelk: lib.awk:7: (FILENAME=d FNR=2) warning: log called with negative argument -2
zelk: lib.awk:4: (FILENAME=d FNR=2) fatal: division by zero attempted
-- status --
2
