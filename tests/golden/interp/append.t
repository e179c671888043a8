A variable extended by its own concatenation (y = y x), or given a new concatenation of two
other operands (x = "abc" i) in the buffer of its old text, takes the texts as evaluated, and
no other holder of the old text sees the change.
-- stdin --
x1 y
-- case self_concatenation --
-- prog --
BEGIN {
  y = "ab"; y = y y; y = y ""; y = y 12; z = y; y = y "q"; print y, z
  n = 5; n = n n; print n + 1
  CONVFMT = "%.1f"; w = "v"; w = w 0.25; print w
  split("a b", arr); t = arr[1]; t = t arr[2]; print t, arr[1]
  u = "k"; c[u]; u = u "2"; for (k in c) print k, u
}
-- stdout --
abab12q abab12
56
v0.2
ab a
k k2
-- case fields_and_record --
-- prog --
{ r = $1; r = r $2; print r, $1; $0 = "k"; s = $0; s = s s; print s, $0; NF = 1; q = $0; q = q "!"; print q, $0 }
-- stdout --
x1y x1
kk k
k! k
-- case concatenation_into_the_old_text --
The new text is shorter, as long or longer than the old; an operand is the variable itself; a
copy of the old text is held elsewhere.
-- prog --
BEGIN {
  x = "abcdef"; x = "ab" 1; print x, length(x); x = "a" 123456; print x; x = "" ""; print x "|"
  x = "pq"; x = "r" x; print x; x = x x; print x; a = "s" 0.5; print a
  x = "keep"; y = x; x = "new" 2; print x, y
  for (i = 0; i < 200; i++) { v = "n" i; z = z v }
  print v, length(z), substr(z, 1, 8), substr(z, 683)
}
-- stdout --
ab1 3
a123456
|
rpq
rpqrpq
s0.5
new2 keep
n199 690 n0n1n2n3 n198n199
-- case appending_several_parts --
Appends of several parts, of calls and of fields, to globals and parameters; a part that
stores into the variable or takes a copy of its text leaves the result as the operands gave it.
-- args --
["-f", "prog.awk", "in.txt"]
-- file prog.awk --
function set() { s = "Z"; return "f" }
function copy() { keep = s; return "c" }
function build(t,   i) { for (i = 0; i < 3; i++) t = t i "-" substr("xyz", i + 1, 1); return t }
BEGIN {
  s = "a"; s = s "b" 1; print s
  s = s set() "d"; print s
  s = s copy() "e"; print s, keep
  s = s s "!"; print s
  print build("p")
  n = 5; n = n n 0.5; print n, n + 1
}
{ all = all $0 "\n"; f = f $2 }
END { printf "%s", all; print f, length(all) }
-- file in.txt --
l 1
m 2
-- stdout --
ab1
ab1fd
ab1fdce ab1fd
ab1fdceab1fdce!
p0-x1-y2-z
550.5 551.5
l 1
m 2
12 8
-- case field_into_the_old_text --
A field stored into a variable that holds a text of its own keeps the field's text and its
number-looking nature, and no later record or field change reaches it.
-- prog --
{ x = $1; y = x; if (NR == 1) first = x; print x, (x == 10), (x < 9), length(x), y; $1 = "zz"; print x }
END { print first, (first == 10) }
-- stdin --
10
a longer first field
9.0
-- stdout --
10 1 0 2 10
10
a 0 0 1 a
a
9.0 0 0 3 9.0
9.0
10 1
