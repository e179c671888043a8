A compound assignment to a field whose right side reads fields not split yet (or NF): the
split may move the field store, and the result goes to the field as it is afterwards.
-- stdin --
1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40
-- case later_field --
-- prog --
{ $1 += $39; print $1, NF }
-- stdout --
40 40
-- case nf --
-- prog --
{ $2 *= NF; print $2 }
-- stdout --
80
-- case record_target --
-- prog --
{ $0 -= $40; print; print NF }
-- stdout --
-39
1
-- case chained --
-- prog --
{ x = $1 += $40; $3 ^= $2 - 1; print x, $3 }
-- stdout --
41 3
