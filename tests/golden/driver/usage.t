The usage text goes to standard error; asking for it succeeds, needing it is a usage error.
An unknown option outside POSIX mode ends option processing silently, so with no -f the
usage text follows (POSIXLY_CORRECT is looked at only after the options).
-- stderr --
Usage: zelk [POSIX or VEK style options] -f progfile [--] file ...
	zelk [POSIX or VEK style options] [--] "program" file ...
POSIX options:		VEK long options:
	-f progfile		--file=progfile
	-F fs			--field-separator=fs
	-v var=val		--assign=var=val
	-m[fr]=val
	-W compat		--compat
	-W copyleft		--copyleft
	-W copyright		--copyright
	-W help			--help
	-W lint			--lint
	-W lint-old		--lint-old
	-W posix		--posix
	-W re-interval		--re-interval
	-W source=program-text	--source=program-text
	-W traditional		--traditional
	-W usage		--usage
	-W version		--version
-- case no_arguments --
-- args --
[]
-- status --
1
-- case help --
-- args --
["--help", "BEGIN { print 1 }"]
-- case usage_abbreviated --
-- args --
["--us"]
-- case W_help --
-- args --
["-W", "help"]
-- case W_usage_after_other_words --
-- args --
["-Wlint,usage"]
-- case options_but_no_program --
-- args --
["-v", "x=1", "--lint"]
-- status --
1
-- case only_end_marker --
-- args --
["--"]
-- status --
1
-- case unknown_option_stops --
-- args --
["-x", "BEGIN { print 1 }"]
-- status --
1
-- case unknown_option_stops_with_POSIXLY_CORRECT --
-- args --
["-x", "BEGIN { print 1 }"]
-- env --
{"POSIXLY_CORRECT": ""}
-- status --
1
-- case unknown_long_option_stops --
-- args --
["--frobnicate", "BEGIN { print 1 }"]
-- status --
1
-- case ambiguous_long_option_stops --
-- args --
["--co", "BEGIN { print 1 }"]
-- status --
1
-- case flag_option_with_argument_stops --
-- args --
["--version=3", "BEGIN { print 1 }"]
-- status --
1
-- case missing_f_argument --
The scanner is silent outside POSIX mode; the driver names the letter itself.
-- args --
["-f"]
-- stderr regex noeol --
zelk: option requires an argument -- f\nUsage: zelk (.|\n)*\t-W version\t\t--version\n
-- status --
1
-- case missing_f_argument_posix --
In POSIX mode the scanner reports it, once.
-- args --
["--posix", "-f"]
-- stderr regex noeol --
zelk: option requires an argument -- f\nUsage: zelk (.|\n)*\t-W version\t\t--version\n
-- status --
1
-- case v_without_equals --
-- args --
["-v", "x", "BEGIN { print 1 }"]
-- stderr regex noeol --
zelk: `x' argument to `-v' not in `var=value' form\nUsage: zelk (.|\n)*\t-W version\t\t--version\n
-- status --
1
