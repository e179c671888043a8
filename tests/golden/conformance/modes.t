--traditional and --posix change lexing, regexp syntax, the record reader and the special
files together: extension names become plain variables, a multi-character RS separates at its
first byte, RT, ARGIND and ERRNO are left alone, and /dev/pid is an ordinary (missing) file.
-- prog --
{ print NR, $0, "[" RT "]", ARGIND } END { print (getline x < "/dev/pid"), (x > 0), ERRNO }
-- file f noeol --
1ab2ab3
-- case default_reader --
-- args --
["-v", "RS=ab", "@PROG", "f"]
-- stdout --
1 1 [ab] 1
2 2 [ab] 1
3 3 [] 1
1 1 0
-- case traditional_reader --
-- args --
["--traditional", "-v", "RS=ab", "@PROG", "f"]
-- stdout --
1 1 [] 0
2 b2 [] 0
3 b3 [] 0
-1 0 0
-- case posix_reader --
An RS given before --posix follows the mode, which is settled once all options are read.
-- args --
["-v", "RS=ab", "--posix", "@PROG", "f"]
-- stdout --
1 1 [] 0
2 b2 [] 0
3 b3 [] 0
-1 0 0
-- case extension_names_traditional --
Outside the default mode, systime, strftime and nextfile are plain names: the assignment
works, strftime is an empty variable and nextfile is a statement without effect.
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { systime = 5; print systime, strftime "|" } { nextfile; print }
-- stdin --
a
b
-- stdout --
5 |
a
b
-- case extension_names_posix --
-- args --
["--posix", "@PROG"]
-- prog --
BEGIN { systime = 5; print systime, strftime "|" } { nextfile; print }
-- stdin --
a
b
-- stdout --
5 |
a
b
-- case extension_call_traditional --
A call of gensub is a call of an undefined user function, found only when it runs.
-- args --
["--traditional", "BEGIN { print \"before\"; print gensub(/a/, \"b\", \"g\", \"aaa\") }"]
-- stdout --
before
-- stderr --
zelk: cmd. line:1: warning: regexp constant for parameter #1 yields boolean value
zelk: cmd. line:1: fatal: function `gensub' not defined
-- status --
2
-- case posix_hex_escape_lint --
-- args --
["--posix", "--lint", "BEGIN { print \"\\x41\", \"\\101\" }"]
-- stdout --
x41 A
-- stderr --
zelk: cmd. line:1: warning: POSIX does not allow "\x" escapes
-- case posix_ignorecase_warns_and_does_nothing --
-- args --
["--posix", "BEGIN { IGNORECASE = 1; print (\"A\" ~ /a/), index(\"ABC\", \"b\"), toupper(\"x\"), fflush() }"]
-- stdout --
0 0 X 0
-- stderr --
zelk: cmd. line:1: warning: IGNORECASE not supported in compatibility mode
-- case traditional_intervals_need_backslash_braces --
--re-interval adds intervals to the traditional syntax, whose braces are written with backslashes.
-- args --
["--traditional", "--re-interval", "BEGIN { print (\"aa\" ~ /^a\\{2\\}$/), (\"a{2}\" ~ /^a{2}$/), (\"aa\" ~ /^a{2}$/) }"]
-- stdout --
1 1 0
-- case dash_is_a_file_for_output_only --
Outside traditional mode "-" names an ordinary output file, while getline < "-" reads the
standard input.
-- prog --
BEGIN { print "x" > "-"; close("-"); getline l < "-"; print l; print (getline l < "-"), l }
-- stdin --
from stdin
-- stdout --
from stdin
0 from stdin
-- after - --
x
