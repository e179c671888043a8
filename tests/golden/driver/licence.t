The licence notice is printed on standard error and processing goes on: the program still runs.
-- prog --
BEGIN { print "ran" }
-- stdout --
ran
-- stderr --
zelk is free software, released by its authors in 2026 under the MIT licence. You
may use, copy, change, merge, publish, share and sell it, on its own or as part of
other work.

The one condition is that the copyright notice and these terms go with every copy
or substantial part of the program.

zelk comes with no warranty of any kind, not even that it works or suits any
purpose, and its authors are not liable for any harm that comes from its use. The
full terms are in the file LICENSE.
-- case copyleft --
-- args --
["--copyleft", "@PROG"]
-- case copyright_abbreviated --
-- args --
["--copyr", "@PROG"]
-- case W_copyleft --
-- args --
["-W", "copyleft", "@PROG"]
-- case W_copyright_upper --
-- args --
["-WCOPYRIGHT", "@PROG"]
