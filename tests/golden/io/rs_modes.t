Record separators: a single character, paragraph mode, regular expressions (with the
empty-match rule), IGNORECASE folding, traditional mode, and RS changed between records.
Each record is shown with the RT that ended it.
-- prog --
{ printf "%d<%s|%s>\n", NR, $0, RT }
-- case semicolon --
The last record has no separator and an empty RT.
-- args --
["-v", "RS=;", "@PROG"]
-- stdin noeol --
a;b;c
-- stdout --
1<a|;>
2<b|;>
3<c|>
-- case paragraph --
Leading newlines skipped, the whole run of newlines in RT, trailing newlines removed.
-- args --
["-v", "RS=", "@PROG"]
-- stdin --


a
b



c

-- stdout --
1<a
b|



>
2<c|

>
-- case paragraph_single_leading_newline --
-- args --
["-v", "RS=", "@PROG"]
-- stdin --

x y
z
-- stdout --
1<x y
z|>
-- case regexp --
-- args --
["-v", "RS=[0-9]+", "@PROG"]
-- stdin noeol --
x123y45z
-- stdout --
1<x|123>
2<y|45>
3<z|>
-- case empty_match_is_no_match --
-- args --
["-v", "RS=x*", "@PROG"]
-- stdin noeol --
xxaxb
-- stdout --
1<|xx>
2<axb|>
-- case ignorecase --
-- args --
["-v", "IGNORECASE=1", "-v", "RS=x", "@PROG"]
-- stdin noeol --
aXbxc
-- stdout --
1<a|X>
2<b|x>
3<c|>
-- case traditional --
Only the first character of a longer RS separates; RT is left alone.
-- args --
["--traditional", "-v", "RS=ab", "@PROG"]
-- stdin noeol --
1ab2a3
-- stdout --
1<1|>
2<b2|>
3<3|>
-- case rs_changed_by_a_rule --
The new RS applies from the next record on.
-- prog --
NR == 1 { RS = ";" } { printf "%d<%s|%s>\n", NR, $0, RT }
-- stdin --
a;b
c;d
-- stdout --
1<a;b|
>
2<c|;>
3<d
|>
-- case regexp_case_fixed_when_assigned --
A regexp RS folds case as IGNORECASE was when RS was assigned; a single-character RS follows
IGNORECASE at each read.
-- prog --
BEGIN { IGNORECASE = 1; RS = "ab"; IGNORECASE = 0 } { printf "%d<%s|%s>\n", NR, $0, RT }
-- stdin noeol --
1AB2ab3
-- stdout --
1<1|AB>
2<2|ab>
3<3|>
-- case regexp_case_sensitive --
-- prog --
BEGIN { RS = "ab"; IGNORECASE = 1 } { printf "%d<%s|%s>\n", NR, $0, RT }
-- stdin noeol --
1AB2ab3
-- stdout --
1<1AB2|ab>
2<3|>
-- case nul_separator --
A NUL byte is a separator like any other; it is not paragraph mode.
-- prog --
BEGIN {
  printf "a%cb%c\nc\n", 0, 0 > "f"; close("f")
  RS = "\0"
  while ((getline x < "f") > 0) print "<" x ">", length(RT)
}
-- stdout --
<a> 1
<b> 1
<
c
> 0
-- case single_character_follows_ignorecase_at_each_read --
-- prog --
BEGIN { RS = "x" } NR == 1 { IGNORECASE = 1 } { printf "%d<%s|%s>\n", NR, $0, RT }
-- stdin noeol --
aXbxcXd
-- stdout --
1<aXb|x>
2<c|X>
3<d|>
-- case record_lengths_around_scan_windows --
Records of every length around the 64 bytes the separator scan takes at a time; the last
record has no separator.
-- prog --
{ printf "%d %d %s %d\n", NR, length($0), length($0) ? substr($0, length($0)) : "-", length(RT) }
-- stdin noeol --
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy

xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy
y
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy


xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy
xxxxy
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy
xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxy
xy
zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz
-- stdout --
1 63 y 1
2 0 - 1
3 64 y 1
4 1 y 1
5 65 y 1
6 0 - 1
7 0 - 1
8 130 y 1
9 5 y 1
10 200 y 1
11 62 y 1
12 2 y 1
13 70 z 0
-- case rs_changed_with_newlines_ahead --
The new separator applies to text already read ahead with newlines in it.
-- prog --
NR == 2 { RS = ";" } { printf "%d<%s|%s>\n", NR, $0, RT }
-- stdin --
p;q
s;t
u;v
w;x
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy;z
-- stdout --
1<p;q|
>
2<s;t|
>
3<u|;>
4<v
w|;>
5<x
yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy|;>
6<z
|>
-- case ignorecase_toggled_with_text_read_ahead --
-- prog --
BEGIN { RS = "x" } NR == 1 { IGNORECASE = 1 } NR == 3 { IGNORECASE = 0 }
{ printf "%d<%s|%s>\n", NR, $0, RT }
-- stdin noeol --
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaxbXccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccxdXexffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffXg
-- stdout --
1<aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|x>
2<b|X>
3<cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|x>
4<dXe|x>
5<ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffXg|>
-- case plain_getline_between_records --
A getline in the rules takes the next record; the main loop goes on after it.
-- prog --
{ print NR ": " $0 } NR % 3 == 1 { getline; print "got " NR ": " $0 }
-- stdin --
line01
line02
line03
line04
line05
line06
line07
line08
line09
line10
line11
line12
line13
line14
line15
line16
line17
line18
line19
line20
-- stdout --
1: line01
got 2: line02
3: line03
4: line04
got 5: line05
6: line06
7: line07
got 8: line08
9: line09
10: line10
got 11: line11
12: line12
13: line13
got 14: line14
15: line15
16: line16
got 17: line17
18: line18
19: line19
got 20: line20
-- case rt_changed_by_the_program --
The reader sets RT again for every record, also after the program assigned or substituted it.
-- prog --
{
  a = (RT == "\n")
  if (NR == 2) RT = "Z"
  if (NR == 3) gsub(/\n/, "Q", RT)
  if (NR == 4) RT = RT "x"
  print NR, a, length(RT), RT ~ /\n/ ? "nl" : RT
}
-- stdin --
record 1 padpadpadpadpadpadpadpadpadpad
record 2 padpadpadpadpadpadpadpadpadpad
record 3 padpadpadpadpadpadpadpadpadpad
record 4 padpadpadpadpadpadpadpadpadpad
record 5 padpadpadpadpadpadpadpadpadpad
record 6 padpadpadpadpadpadpadpadpadpad
-- stdout --
1 1 1 nl
2 1 1 Z
3 1 1 Q
4 1 2 nl
5 1 1 nl
6 1 1 nl
