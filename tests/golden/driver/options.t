Option details: -f with a blank argument takes the next argument, --source and -f texts join
in command-line order, -m is accepted, "--" ends the options, POSIXLY_CORRECT turns on POSIX
mode after the options, and in POSIX mode a bad option is reported and skipped.
-- file a.awk --
BEGIN { printf "a" }
-- file b.awk --
BEGIN { printf "b" }
-- case sources_in_order --
-- args --
["--source", "BEGIN { printf \"s\" }", "-f", "a.awk", "-Wsource=BEGIN { printf \"w\" }", "--file=b.awk", "--so=BEGIN { print \"!\" }"]
-- stdout --
sawb!
-- case f_blank_takes_next_argument --
-- args --
["-f", " \t", "a.awk", "--source=BEGIN { print \"\" }"]
-- stdout --
a
-- case f_blank_last_argument --
The blank argument has nothing after it to take: reported, then there is no program.
-- args --
["-f", ""]
-- stderr regex noeol --
zelk: option requires an argument -- f\nUsage: zelk (.|\n)*
-- status --
1
-- case empty_source --
-- args --
["--source=", "BEGIN { print 1 }"]
-- stdout --
1
-- stderr --
zelk: warning: empty argument to --source ignored
-- case m_options --
-- args --
["-mf=100", "-m", "r=20", "-mx", "BEGIN { print 1 }"]
-- stdout --
1
-- stderr --
zelk: warning: -m option usage: -m[fr]=nnn
-- case m_lint --
-- args --
["--lint", "-mr=1", "BEGIN { }"]
-- stderr --
zelk: warning: -m[fr] option irrelevant in zelk
-- case end_marker --
-- args --
["--", "BEGIN { print ARGV[1] }", "-v"]
-- stdout --
-v
-- case POSIXLY_CORRECT_means_posix --
In POSIX mode \x is not an escape.
-- env --
{"POSIXLY_CORRECT": "whatever"}
-- args --
["BEGIN { print \"\\x41\" }"]
-- stdout --
x41
-- stderr --
-- case POSIXLY_CORRECT_with_lint --
-- env --
{"POSIXLY_CORRECT": ""}
-- args --
["--lint", "BEGIN { }"]
-- stderr --
zelk: warning: environment variable `POSIXLY_CORRECT' set: turning on --posix
-- case POSIXLY_CORRECT_with_traditional --
-- env --
{"POSIXLY_CORRECT": "1"}
-- args --
["--traditional", "BEGIN { }"]
-- stderr --
zelk: warning: --posix overrides --traditional
-- case posix_reports_bad_options --
-- args --
["--posix", "-x", "--bogus", "--co", "--version=2", "BEGIN { print \"ran\" }"]
-- stdout --
ran
-- stderr --
zelk: invalid option -- x
zelk: unrecognized option `--bogus'
zelk: option `--co' is ambiguous
zelk: option `--version' doesn't allow an argument
-- case posix_wording_from_environment --
-- env --
{"POSIXLY_CORRECT": "1"}
-- args --
["--posix", "-x", "BEGIN { print \"ran\" }"]
-- stdout --
ran
-- stderr --
zelk: illegal option -- x
-- case cluster_of_options --
-- args --
["-vx=1", "-F:", "-fa.awk", "-v", "y=2", "--lint-o", "--source=BEGIN { print \"\", x, y, FS }"]
-- stdout --
a 1 2 :
