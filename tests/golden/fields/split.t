The split() built-in: the count and elements numbered from 1, an emptied array, every kind of
separator (FS, empty, blank, single character taken literally, regular expression), the
separator expression evaluated once, and splitting an element of the target array itself.
-- case count_and_elements --
-- prog --
BEGIN { n = split("  a b  c ", x); print n, x[1], x[3] }
-- stdout --
3 a c
-- case empty_string_empties_the_array --
-- prog --
BEGIN { x["old"] = 1; x[7] = 2; n = split("", x); c = 0; for (k in x) c++; print n, c }
-- stdout --
0 0
-- case two_arguments_use_fs --
-- prog --
BEGIN { FS = ":"; n = split("a:b::", x); print n, x[2], "[" x[4] "]" }
-- stdout --
4 b []
-- case empty_separator --
-- prog --
BEGIN { n = split("ab c", x, ""); print n, x[1], "[" x[3] "]" }
-- stdout --
4 a [ ]
-- case empty_separator_traditional --
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { n = split("ab c", x, ""); print n, x[1], "[" x[3] "]" }
-- stdout --
4 a [ ]
-- case blank_separator --
-- prog --
BEGIN { n = split(" a\nb\tc ", x, " "); print n; print x[1] }
-- stdout --
2
a
b
-- case single_character_is_literal --
-- prog --
BEGIN { print split("a.b.c", x, "."), split("a.b", y, /./), split("a|b", z, "|"), y[2] }
-- stdout --
3 2 2 b
-- case pattern_separator --
-- prog --
BEGIN { n = split("a1b22c", x, /[0-9]+/); m = split("a, b,c", y, ", *"); print n, x[3], m, y[2] }
-- stdout --
3 c 3 b
-- case ignorecase --
-- prog --
BEGIN { IGNORECASE = 1; print split("aXbxc", x, "x"), split("1AB2ab3", y, "ab") }
-- stdout --
3 3
-- case separator_evaluated_once --
-- prog --
function sep() { calls++; return "[0-9]+" }
BEGIN { n = split("a12b3c", x, sep()); print n, calls, x[2] }
-- stdout --
3 1 b
-- case element_of_the_same_array --
-- prog --
BEGIN { x[1] = "u:v:w"; n = split(x[1], x, ":"); print n, x[1], x[3] }
-- stdout --
3 u w
-- case record_and_fields_split_in_place --
The record, a field and a constant are split without a copy; they must come out unchanged, with
the splitter's sentinel bytes restored.
-- prog --
{ n = split($0, a); m = split($2, b, ","); k = split("p q", c, " ")
  print n, a[1], a[3], m, b[1], b[2], k, c[2]; print $0; print $1 "|" $2 "|" $3, NF }
-- stdin --
x y,z  w
 solo
-- stdout --
3 x w 2 y z 2 q
x y,z  w
x|y,z|w 3
1 solo  0   2 q
 solo
solo|| 1
-- case scalar_second_argument --
-- prog --
BEGIN { x = 1; split("a b", x) }
-- stderr --
zelk: cmd. line:1: fatal: attempt to use scalar as array
-- status --
2
