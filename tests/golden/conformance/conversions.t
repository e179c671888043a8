Numbers and strings end to end: integral values print as integers inside the 32-bit range and
through CONVFMT outside it, a CONVFMT used before is found again in the format table, input
text is a number exactly when the whole of it (blanks aside) is a decimal number, and string
constants and command-line values decode their escapes.
-- case number_to_string --
-- prog --
BEGIN {
  x = 0.1 + 0.2; print (x ""); CONVFMT = "%.2f"; print (x ""); CONVFMT = "%.6g"; print (x "")
  print 2^31 "", 2^31 - 1 "", -2^31 "", 1e6 "", -0.0 "", 3.0 ""
}
-- stdout --
0.3
0.30
0.3
2.14748e+09 2147483647 -2147483648 1000000 0 3
-- case numeric_strings_from_input --
Each field compares equal to its own numeric value only when it is a numeric string.
-- args --
["-F", ",", "{ for (i = 1; i <= NF; i++) printf \"%d\", ($i == $i + 0); print \"\"; print (\" 10 \" < 9), ($1 > 9), ($5 + 0), ($6 + 0) }"]
-- stdin --
 12 ,+1.5e3,.5,007,12abc,0x1A,1e999,.,,-.5e-1 
-- stdout --
1111000001
1 1 12 0
-- case string_escapes --
-- prog --
BEGIN { printf "[%s][%s][%s][%s][%s][%s]\n", "\x41\x4a", "\x141", "\101", "\1012", "\q", "\/" }
-- stdout --
[AJ][A][A][A2][q][/]
-- case command_line_value_escapes --
-- args --
["-v", "s=\\x41\\t\\101\\\"", "BEGIN { print s }"]
-- stdout --
A	A"
-- case hex_escape_without_digits --
The warning is given without lint; in the program text it carries the program position.
-- args --
["-v", "s=\\xg", "BEGIN { print s, \"\\x\" }"]
-- stdout --
xg x
-- stderr --
zelk: warning: no hex digits in \x escape sequence
zelk: cmd. line:1: warning: no hex digits in \x escape sequence
-- case backslash_at_end_of_value --
-- args --
["--lint", "-v", "s=a\\", "BEGIN { print s }"]
-- stdout --
a\
-- stderr --
zelk: warning: backslash at end of string
-- case backslash_at_end_of_value_without_lint --
-- args --
["-v", "s=a\\", "BEGIN { print s }"]
-- stdout --
a\
-- stderr --
-- case bad_format_warned_once_per_text --
-- args --
["--lint", "BEGIN { CONVFMT = \"%d\"; CONVFMT = \"%.6g\"; CONVFMT = \"%d\"; OFMT = \"%x\"; OFMT = \"%.2f\"; print 3.14159 }"]
-- stdout --
3.14
-- stderr --
zelk: cmd. line:1: warning: bad CONVFMT specification
zelk: cmd. line:1: warning: bad OFMT specification
-- case number_tokens --
A number token takes what the scan allows and its value is the longest numeric prefix: 1e+
is 1 (then the name x), 1.2.3 is 1.2 then .3, the .5 after 1e5 is swallowed, and 0x10 is 0
followed by the name x10.
-- prog --
BEGIN { x = 5; print 1e+x; print 1.2.3; print 1e5.5; print .5e1x; print 0x10 }
-- stdout --
15
1.20.3
100000
55
0
-- case character_conversion_follows_the_number_flag --
%c prints a number as a byte but a string by its first byte: an input field is a string
until a numeric test makes it a number; a number turned into a string stays a string.
-- prog --
{ printf "%c|", $1; if ($1 > 0) printf "%c|", $1; printf "%c|%c\n", $2 + 0, $2 ""; y = 65; z = y ""; printf "%c%c\n", y, z }
-- stdin --
65 66
-- stdout --
6|A|B|6
A6
-- case output_formats_differing_in_letter_case_while_folding --
Format texts are compared byte for byte: under IGNORECASE a %E format is still not the %e
format used before it.
-- prog --
BEGIN { x = 1.5; CONVFMT = "%.2e"; print x ""; IGNORECASE = 1; CONVFMT = "%.2E"; print x ""; OFMT = "%.3G"; print 1e10 / 3; OFMT = "%.3g"; print 1e10 / 3 }
-- stdout --
1.50e+00
1.50E+00
3.33E+09
3.33e+09
