FIELDWIDTHS cuts records into fixed widths: bytes past the widths are dropped, widths past
the end give empty fields that still count in NF (however far the record was split before),
the parse stops at the first text that is not a number, and -1 ends the list. Assigning FS
switches back to separators even with an unchanged FS; RS and IGNORECASE keep the widths.
-- case widths --
-- prog --
BEGIN { FIELDWIDTHS = "2 3" } { s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
-- stdin --
abcdefg
ab

-- stdout --
2:[ab][cde]
2:[ab][]
0:
-- case nf_after_first_field --
-- prog --
BEGIN { FIELDWIDTHS = "2 3" } { x = $1; print NF, x }
-- stdin --
ab
-- stdout --
2 ab
-- case parse_stops --
-- prog --
{ n = split($0, w, "|"); for (i = 1; i < n; i++) { FIELDWIDTHS = w[i]; $0 = w[n]; s = NF ":"; for (j = 1; j <= NF; j++) s = s "[" $j "]"; print s } }
-- stdin --
2,3|2.9 1| 1	2 |2 -1 3|2 -5 2||abcdefgh
-- stdout --
1:[ab]
2:[ab][c]
2:[a][bc]
1:[ab]
3:[ab][][cd]
0:
-- case fs_assignment_ends_widths --
-- prog --
BEGIN { FIELDWIDTHS = "1 1"; FS = " " } { print NF, $2 }
-- stdin --
a b c
-- stdout --
3 b
-- case rs_and_ignorecase_keep_widths --
-- prog --
BEGIN { FIELDWIDTHS = "1 1"; RS = ";"; IGNORECASE = 1 } { print NF, $1, $2 }
-- stdin --
ab;cd
-- stdout --
2 a b
2 c d
-- case split_uses_widths --
-- prog --
BEGIN { FIELDWIDTHS = "1 2"; n = split("abcd", a); print n, a[1], a[2] }
-- stdout --
2 a bc
-- case traditional_mode_ignores_widths --
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { FIELDWIDTHS = "1" } { print NF, $1 }
-- stdin --
ab cd
-- stdout --
2 ab
-- case widths_from_the_command_line_then_traditional --
-- args --
["-v", "FIELDWIDTHS=1", "--traditional", "@PROG"]
-- prog --
{ print NF, $1 }
-- stdin --
ab cd
-- stdout --
2 ab
-- case widths_from_the_command_line --
-- args --
["-v", "FIELDWIDTHS=1 1", "@PROG"]
-- prog --
{ print NF, $1, $2 }
-- stdin --
ab cd
-- stdout --
2 a b
-- case rebuilt_record_keeps_its_fields --
-- prog --
BEGIN { FIELDWIDTHS = "2 2" } { $1 = "XYZ"; print; print NF, "[" $2 "]"; $0 = $0; print NF, "[" $1 "][" $2 "]" }
-- stdin --
abcd
-- stdout --
XYZ cd
2 [cd]
2 [XY][Z ]
-- case lint_warns_once --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { FIELDWIDTHS = "1"; FIELDWIDTHS = "2"; $0 = "abc"; print $1 }
-- stdout --
ab
-- stderr --
zelk: cmd. line:1: warning: use of FIELDWIDTHS is a zelk extension
