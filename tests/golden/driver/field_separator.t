-F sets FS before the program runs: escapes are decoded, and "t" means a tab only in
traditional (not POSIX) mode; --lint warns about "t" in every mode.
-- stdin --
atb	c
-- prog --
{ print $1 "|" $2 }
-- case t_normal --
-- args --
["-F", "t", "@PROG"]
-- stdout --
a|b	c
-- stderr --
-- case t_traditional --
-- args --
["--traditional", "-Ft", "@PROG"]
-- stdout --
atb|c
-- case t_traditional_after_F --
Only the options seen before -F count.
-- args --
["-Ft", "--traditional", "@PROG"]
-- stdout --
a|b	c
-- case t_posix --
-- args --
["--posix", "-Ft", "@PROG"]
-- stdout --
a|b	c
-- case t_lint --
-- args --
["--lint", "-Ft", "@PROG"]
-- stdout --
a|b	c
-- stderr --
zelk: warning: -Ft does not set FS to tab in POSIX awk
-- case t_lint_traditional --
-- args --
["--lint", "--traditional", "-F", "t", "@PROG"]
-- stdout --
atb|c
-- case backslash_t --
-- args --
["-F", "\\t", "@PROG"]
-- stdout --
atb|c
-- stderr --
-- case long_option --
-- args --
["--field-separator=b", "@PROG"]
-- stdout --
at|	c
-- case regexp --
-- args --
["-F", "[tb]+", "@PROG"]
-- stdout --
a|	c
-- case last_F_wins --
-- args --
["-F", "t", "-F", "b", "@PROG"]
-- stdout --
at|	c
