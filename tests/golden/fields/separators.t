How FS cuts records: the default blank FS, single characters (literal, even regexp
metacharacters), an empty FS, regular expressions with separators at the ends or matching
the empty string, IGNORECASE, and an FS change made inside a rule.
-- prog --
{ s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
-- case default_blanks --
-- stdin --
  a	b  c 	
	 
x
-- stdout --
3:[a][b][c]
0:
1:[x]
-- case comma_at_the_end --
-- args --
["-v", "FS=,", "@PROG"]
-- stdin --
a,b,
,,
a b

-- stdout --
3:[a][b][]
3:[][][]
1:[a b]
0:
-- case tab --
-- args --
["-v", "FS=\\t", "@PROG"]
-- stdin --
a		b c
-- stdout --
3:[a][][b c]
-- case metacharacters_alone_are_literal --
-- args --
["-v", "FS=.", "@PROG"]
-- stdin --
a.b|c
-- stdout --
2:[a][b|c]
-- case backslash --
-- args --
["-v", "FS=\\\\", "@PROG"]
-- stdin --
a\b
-- stdout --
2:[a][b]
-- case empty_fs_splits_characters --
-- args --
["-v", "FS=", "@PROG"]
-- stdin --
ab c
-- stdout --
4:[a][b][ ][c]
-- case empty_fs_traditional_keeps_the_record --
-- args --
["--traditional", "-v", "FS=", "@PROG"]
-- stdin --
ab c
-- stdout --
1:[ab c]
-- case empty_fs_then_traditional --
-- args --
["-v", "FS=", "--traditional", "@PROG"]
-- stdin --
ab c
-- stdout --
1:[ab c]
-- case alternation --
-- args --
["-v", "FS=a|b", "@PROG"]
-- stdin --
1a2b3
-- stdout --
3:[1][2][3]
-- case pattern_at_both_ends --
-- args --
["-v", "FS=[0-9]+", "@PROG"]
-- stdin --
12x3y45
-- stdout --
4:[][x][y][]
-- case pattern_matching_empty --
-- args --
["-v", "FS=x*", "@PROG"]
-- stdin --
axxb
abc
-- stdout --
2:[a][b]
1:[abc]
-- case ignorecase_single_letter --
-- args --
["-v", "IGNORECASE=1", "-v", "FS=x", "@PROG"]
-- stdin --
aXbxc
-- stdout --
3:[a][b][c]
-- case ignorecase_follows_fs_assignment --
A compiled FS keeps its case rules when only IGNORECASE changes; assigning FS again applies
the new setting (from the next record on).
-- prog --
BEGIN { FS = "ab"; IGNORECASE = 1 }
NR == 2 { FS = "ab" }
{ s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
-- stdin --
1AB2ab3
1AB2ab3
1AB2ab3
-- stdout --
2:[1AB2][3]
2:[1AB2][3]
3:[1][2][3]
-- case fs_change_inside_a_rule --
The current record keeps the old FS, also when $0 is rebuilt; assigning $0 or the next record
uses the new one.
-- prog --
NR == 1 { FS = ":"; print $1; $2 = $2; print; print $1; $0 = $0; print $1 }
NR == 2 { print $1 }
-- stdin --
a:b c
a:b c
-- stdout --
a:b
a:b c
a:b
a
a
-- case invalid_fs_pattern --
-- args --
["-v", "FS=a[", "@PROG"]
-- stdin --
x
-- stdout --
-- stderr regex --
zelk: fatal: .*: /a\[/
-- status --
2
