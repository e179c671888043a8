sub, gsub and gensub: empty matches, anchors that keep meaning the start of the target, the
backslash and ampersand rules, gensub's group references and its how argument.
-- case empty_matches_and_anchor --
-- prog --
BEGIN {
  s = "abc"; n = gsub(/x*/, "-", s); print n, s
  s = "aaa"; gsub(/^a/, "x", s); print s
  s = "hello"; gsub(/l/, "L", s); print s
  s = "aaa"; print gsub(/a/, "&&", s), s
}
-- stdout --
3 -a-b-c
xaa
heLLo
3 aaaaaa
-- case backslash_and_ampersand --
-- prog --
BEGIN {
  s = "abc"; sub(/b/, "[&]", s); print s
  s = "abc"; sub(/b/, "\\&", s); print s
  s = "abc"; sub(/b/, "\\\\&", s); print s
  s = "abc"; sub(/b/, "\\\\\\&", s); print s
  s = "abc"; sub(/b/, "\\q", s); print s
}
-- stdout --
a[b]c
a&c
a\bc
a\&c
a\qc
-- case gensub_groups --
-- prog --
BEGIN {
  print gensub(/(a)(b)/, "\\2\\1", "g", "abab")
  print gensub(/(a)(b)/, "\\2\\1", 2, "abab")
  print gensub(/b/, "\\q", "g", "abc")
  print gensub(/(a)|(b)/, "<\\2>", "g", "ab")
  print gensub(/a/, "[\\0]", "g", "aa")
  print gensub(/a/, "x\\", 1, "a")
}
-- stdout --
baba
abba
aqc
<><b>
[a][a]
x\
-- case gensub_how --
A string how is only tested for a leading g or G; a number picks the n-th match, and a
positive number below 1 picks none.
-- prog --
BEGIN {
  print gensub(/a/, "x", "G", "aaa"), gensub(/a/, "x", "x", "aaa"), gensub(/a/, "x", "2", "aaa")
  print gensub(/a/, "x", 2, "aaa"), gensub(/a/, "x", 0, "aaa"), gensub(/a/, "x", -3, "aaa")
  print gensub(/a/, "x", 0.5, "aaa")
  s = "keep"; t = gensub(/e/, "E", "g", s); print s, t
}
-- stdout --
xxx xaa xaa
axa xaa xaa
aaa
keep kEEp
-- case gensub_default_target --
-- stdin --
one two
-- prog --
{ print gensub(/o/, "0", "g"); print }
-- stdout --
0ne tw0
one two
-- case no_match_evaluates_nothing --
Without a match the replacement is not evaluated and the target is not assigned.
-- prog --
function f() { called = 1; return "y" }
BEGIN { s = "abc"; n = sub(/x/, f(), s); print n, s, called + 0 }
-- stdout --
0 abc 0
-- case field_target_rebuilds_record --
-- stdin --
a b c
a x c
-- prog --
{ OFS = "-"; n = sub(/b/, "X", $2); print n, $0 }
-- stdout --
1-a-X-c
0-a x c
-- case record_target --
-- stdin --
a.b.c
-- prog --
{ n = gsub(/\./, " "); print n, NF, $2 }
-- stdout --
2 3 b
-- case number_target_becomes_string --
-- prog --
BEGIN { x = 12345; sub(/3/, "3", x); print (x < 9); y = 12345; print (y < 9) }
-- stdout --
1
0
-- case array_element_and_constant_target --
-- prog --
BEGIN { a["k"] = "foo"; gsub(/o/, "0", a["k"]); print a["k"]; print gsub(/o/, "0", "foo") }
-- stdout --
f00
2
-- case shared_value_is_copied --
-- prog --
BEGIN { a = "xyz"; b = a; sub(/y/, "Y", b); print a, b }
-- stdout --
xyz xYz
-- case expression_target_goes_nowhere --
A target that cannot be stored into is substituted on a copy: the count is returned and no
variable changes.
-- prog --
BEGIN { n = gsub(/b/, "x", s = "abcb"); print n, s; t = "ab"; m = sub(/a/, "z", t ""); print m, t }
-- stdout --
2 abcb
1 ab
-- case field_targets_with_a_constant_replacement --
A field keeps looking like input (a number here), a field beyond NF is stored only when it
matched, and the record is rebuilt and split again.
-- stdin --
1a b c
aa 9 a
-- prog --
{
  gsub(/a/, "", $1); print ($1 < 10), $1
  n = sub(/x/, "y", $(NF + 2)); print n, NF
  n = sub(/^/, "y", $(NF + 2)); print n, NF, $0
  gsub(/c/, "C"); print $0, $2, NF
}
-- stdout --
1 1
0 3
1 5 1 b c  y
1 b C  y b 4
1 
0 3
1 5  9 a  y
 9 a  y 9 5
-- case shared_record_and_replacement_escapes --
-- stdin --
aXa
12 3
-- prog --
NR == 1 { x = $0; y = x; gsub(/a/, "b", x); print x, y, $0; gsub(/X/, "&&", $0); print; gsub(/a/, "\\&"); print }
NR == 2 { sub(/2/, "", $1); print ($1 < 2), ($1 == 1); $2 = "q"; sub(/q/, "r", $2); print $0 }
-- stdout --
bXb aXa aXa
aXXa
&XX&
1 1
1 r
-- case negative_field_target --
-- stdin --
x
-- prog --
{ sub(/a/, "b", $(-1)) }
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) fatal: attempt to access field -1
-- status --
2
-- case record_results_kept_across_records --
Each record's result stays intact while later records are substituted, whether it was kept
or not, and records grow from one to the next.
-- stdin --
aa
ab
ca
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
xa
-- prog --
{ gsub(/a/, "b"); if (NR % 2) keep[NR] = $0; else last = $0; print length($0), NF }
END { for (i = 1; i <= NR; i += 2) print keep[i]; print last, $0 }
-- stdout --
2 1
2 1
2 1
98 1
2 1
bb
cb
xb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb xb
-- case record_result_looks_like_input --
A substituted record compares as a number when it looks like one, as input does.
-- stdin --
1a0
-- prog --
{ gsub(/a/, ""); print ($0 < 9), ($0 == 10), NF; $0 = $0 "x"; gsub(/x/, ""); print ($0 < 9) }
-- stdout --
0 1 1
0
