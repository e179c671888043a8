gsub of a one-byte pattern by constant text on $0: the record is rewritten in one pass into a
buffer of the field store. These catch a wrong count where the pass works in blocks of bytes
(lengths around 16 and 32, matches where the last block overlaps the one before), a record or
fields left pointing at the old text, a buffer written while $0 is still read from it, and a
result that no longer looks like input.
-- case counts_at_block_edges --
Lengths 0, 1, 15, 16, 17, 31, 32 and 33; on line 5 the bytes 15 and 16 lie in both blocks.
-- stdin --

a
aaaaaaaaaaaaaaa
aaaaaaaaaaaaaaaa
axxxxxxxxxxxxxxxa
xxxxxxxxxxxxxxxaaxxxxxxxxxxxxxa
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
xxxxxxxxxxxxxxxxaxxxxxxxxxxxxxxxa
xxxxxxxxxxxxxxxxxxxx
-- prog --
{ n = gsub(/a/, "b"); print n, length($0), $0 }
-- stdout --
0 0 
1 1 b
15 15 bbbbbbbbbbbbbbb
16 16 bbbbbbbbbbbbbbbb
2 17 bxxxxxxxxxxxxxxxb
3 31 xxxxxxxxxxxxxxxbbxxxxxxxxxxxxxb
32 32 bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
2 33 xxxxxxxxxxxxxxxxbxxxxxxxxxxxxxxxb
0 20 xxxxxxxxxxxxxxxxxxxx
-- case replacement_lengths_and_fields --
An empty or longer replacement changes the length; NF and the fields come from the new text.
-- stdin --
banana split a
aaa
-- prog --
{ n = gsub(/a/, ""); print n, NF, $1 "|" $2 "|" $NF, $0 }
{ n = gsub(/n/, "<a a>"); print n, NF, $1, $0 }
-- stdout --
4 2 bnn|split|split bnn split 
2 4 b<a b<a a><a a> split 
3 0 || 
0 0  
-- case record_stays_input_text --
The new $0 and its fields compare as numbers where they look like numbers, as input does.
-- stdin --
1a
1a 2a
-- prog --
{ gsub(/a/, "0"); print ($0 < 9), ($1 < 9), ($NF == 20) }
-- stdout --
0 0 0
1 0 1
-- case several_in_one_record --
Each gsub reads the text the one before left and writes a new one; fields read in between
and an assigned field are given up when $0 is replaced.
-- stdin --
a b a
-- prog --
{
  print $3; gsub(/a/, "b"); print $3
  gsub(/b/, "c"); gsub(/c/, "dd"); gsub(/d/, "e"); print $0, $3, NF
  $2 = "xa"; gsub(/a/, "y"); print $0, NF, $2
  gsub(/e/, "f"); print $0, NF, $1
}
-- stdout --
a
b
ee ee ee ee 3
ee xy ee 3 xy
ff xy ff 3 ff
-- case old_record_in_the_same_expression --
A value of $0 read before the gsub in the same expression keeps the old text.
-- stdin --
aXa
-- prog --
function f(s, n) { return s "|" n "|" $0 }
{
  x = $0 gsub(/a/, "b"); print x
  printf "%s %d %s\n", $0, gsub(/b/, "c"), $0
  print f($0, gsub(/c/, "d"))
}
-- stdout --
aXa2
bXb 2 cXc
cXc|2|dXd
-- case new_fs_and_next_records --
The replaced record is split with the FS assigned in the same action; the next record is
read as usual, by getline too, and $0 keeps the last text into END.
-- stdin --
a,b c
d,a e
f,a
-- prog --
NR == 1 { FS = ","; gsub(/a/, "A"); print $1, NF; getline; print $0, $2, NF }
NR == 3 { gsub(/a/, "") }
END { print $0, NF, length($0) }
-- stdout --
A 2
d,a e a e 2
f, 2 2
-- case ampersand_backslash_and_ignorecase --
Replacements with & or a backslash, and IGNORECASE, take the general way and still agree.
-- stdin --
aAa
aAa
aAa
-- prog --
NR == 1 {
  s = $0; gsub(/a/, "[&]"); print; $0 = s; gsub(/a/, "\\&"); print
  $0 = s; gsub(/a/, "\\\\&"); print; $0 = s
}
{ IGNORECASE = NR == 2; n = gsub(/a/, "x"); print n, $0 }
-- stdout --
[a]A[a]
&A&
\aA\a
2 xAx
3 xxx
2 xAx
-- case bytes_above_127_and_nul --
-- prog --
BEGIN { printf "\303\251a%c\303\n", 0 > "bin"; close("bin") }
{
  n = gsub(/\303/, "E"); m = gsub(/\0/, "@"); k = gsub(/a/, "\351")
  print n, m, k, length($0), index($0, "\351"), $0 == "E\251\351@E"
}
-- operands --
["bin"]
-- stdout --
2 1 1 5 3 1
-- case printed_alone_after_a_numeric_test --
print of the replaced $0 alone writes its text until a numeric test makes it a number, which
OFMT then formats; likewise a field, a sum and an unset variable printed alone.
-- stdin --
1a
-- prog --
{
  gsub(/a/, "0"); print
  if ($0 == 10) { OFMT = "%.1f"; print; print $1; print $1 + 0; x = $1 < 11; print $1; print u }
  ORS = ""; print "x"
}
-- stdout noeol --
10
10.0
10
10.0
10.0
0.0
x
-- case other_targets --
A variable, a field, an array element and a constant get the same one-pass replacement; a
shared value is left alone and a number target becomes a string.
-- stdin --
xaxxxxxxxxxxxxxxxa b
-- prog --
{
  s = $0; t = s; n = gsub(/a/, "A", s); print n, s, t
  n = gsub(/x/, "", $1); print n, NF, $0
  a["k"] = "a-a-a-a-a-a-a-a-a"; n = gsub(/-/, "+-", a["k"]); print n, a["k"]
  print gsub(/a/, "c", "aaaaaaaaaaaaaaaaaaaaa")
  x = 1010; n = gsub(/1/, "2", x); print n, x, (x < 3)
}
-- stdout --
2 xAxxxxxxxxxxxxxxxA b xaxxxxxxxxxxxxxxxa b
16 2 aa b
8 a+-a+-a+-a+-a+-a+-a+-a+-a
21
2 2020 1
