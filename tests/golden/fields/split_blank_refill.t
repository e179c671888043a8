split() by blanks into an array it refills: records of one chunk (16 to 63 bytes) and longer,
the field count growing and shrinking between records, elements of every length class, values
held elsewhere left alone, and the two-argument form following FS as it changes.
-- case records_of_one_chunk --
-- prog --
{ n = split($0, a); s = n ":"; for (i = 1; i <= n; i++) s = s "<" a[i] ">"; print s, (n + 1 in a) }
-- stdin --
alpha 1 ab cde 4444 55555
	 x  yz	abc wwww vvvvv uuuuuu ttttttt 
abcdefghijklmnopq r
0123456789 abcde
a b c d e f g h i j k l m n o p q r s t u v w x y z A B C D E F
a b c d e f g h i j k l m n o p q r s t u v w x y z A B C D E F 
p q
-- stdout --
6:<alpha><1><ab><cde><4444><55555> 0
7:<x><yz><abc><wwww><vvvvv><uuuuuu><ttttttt> 0
2:<abcdefghijklmnopq><r> 0
2:<0123456789><abcde> 0
32:<a><b><c><d><e><f><g><h><i><j><k><l><m><n><o><p><q><r><s><t><u><v><w><x><y><z><A><B><C><D><E><F> 0
32:<a><b><c><d><e><f><g><h><i><j><k><l><m><n><o><p><q><r><s><t><u><v><w><x><y><z><A><B><C><D><E><F> 0
2:<p><q> 0
-- case values_held_elsewhere --
A value shared with a variable, a number stored into an element and a longer string each keep
their meaning; the refilled elements compare as numbers when they look numeric.
-- prog --
{ n = split($0, a); if (NR == 1) { keep = a[1]; a[2] = 7; a[3] = a[3] "!" }
  else print keep, a[1], a[2], a[3], (a[2] < 10), (a[4] > 9), n }
-- stdin --
first second third fourth
uno 5 tres 10 cinco
-- stdout --
first uno 5 tres 1 1 5
-- case separator_and_source_kinds --
The two-argument form uses FS as it is when split() runs; a field, a parameter's array and a
value that is not the record take the same path.
-- prog --
function f(arr) { return split($0, arr) }
{ n = split($0, a); print n, a[1], length(a[2]); FS = (NR == 1 ? ":" : " ") }
NR == 2 { m = split($2, b, " "); print m, b[1], b[m]; print $0 }
NR == 3 { k = f(c); t = $0 " tail"; j = split(t, d); print k, c[3], j, d[j], d[1] }
-- stdin --
p:q r:s tuvwxyzabc
p: one  two	three four :y
p:q r:s tuvwxyzabc
-- stdout --
3 p:q 3
3 p 21
4 one four
p: one  two	three four :y
3 p:q 3
3 tuvwxyzabc 4 tail p:q
-- case empty_fs_in_traditional_mode --
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { FS = "" } { n = split($0, a); print n, "<" a[1] ">" }
-- stdin --
  a b  c d e f g h i  
-- stdout --
1 <  a b  c d e f g h i  >
