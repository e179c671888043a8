The record store: fields beyond the end read as empty without raising NF, assignments beyond
the end raise NF, $0 is rebuilt with OFS only when read (and reading it changes no field and
not NF), and NF assignments drop or add fields. A negative NF drops every field and leaves the store usable;
an NF too large for memory ends the run with the allocation message.
-- stdin --
a b c
-- case read_beyond_end --
-- prog --
{ x = $7; print NF, "[" x "]", "[" $0 "]"; print NF }
-- stdout --
3 [] [a b c]
3
-- case assign_beyond_end --
-- prog --
{ $7 = "v"; print NF; print "[" $0 "]" }
-- stdout --
7
[a b c    v]
-- case rebuild_uses_ofs_and_keeps_the_fields --
-- prog --
BEGIN { OFS = ":" } { $3 = "X"; print NF; print; print NF, $1, $2; $1 = "A"; print }
-- stdout --
3
a:b:X
3:a:b
A:b:X
-- case rebuild_only_on_read --
OFS changes between the assignment and the read of $0: the read uses the new one.
-- prog --
{ $1 = $1; OFS = "-"; print }
-- stdout --
a-b-c
-- case nf_lowered_and_raised --
-- stdin --
a  b	c
a  b	c
-- prog --
NR == 1 { NF = 2 } NR == 2 { NF = 5 } { print NF, "[" $0 "]", NF }
-- stdout --
2 [a b] 2
5 [a b c  ] 5
-- case nf_bounds_the_fields --
-- prog --
{ NF = 10; $5 = "x"; print NF; print "[" $0 "]"; NF = 2; print "[" $3 "]"; NF = 3; print "[" $0 "]" }
-- stdout --
10
[a b c  x     ]
[]
[a b ]
-- case negative_nf --
-- stdin --
a b c
d e
-- prog --
{ NF = -1; print NF, "[" $0 "]"; $2 = "x"; print NF, "[" $0 "]" } END { print NR, NF, $2 }
-- stdout --
0 []
2 [ x]
0 []
2 [ x]
2 2 x
-- case nf_too_large --
-- prog --
{ NF = 2147483647; print "not reached" }
-- stdout --
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) fatal: grow_fields_arr: fields_arr: can't allocate memory (Cannot allocate memory)
-- status --
2
-- case field_assignment_in_begin --
-- stdin --
-- prog --
BEGIN { print NF, "[" $0 "]"; $3 = "c"; print NF, "[" $0 "]" }
-- stdout --
0 []
3 [  c]
-- case zero_assignment_resplits --
-- prog --
{ $0 = "x  y z"; print NF, $2; $2 = "Y"; $0 = $0 "!"; print NF, $0, $3 }
-- stdout --
3 y
3 x Y z! z!
-- case rebuilt_records_kept_across_records --
Rebuilt records of changing lengths, some kept in an array, stay intact.
-- stdin --
a b c
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b cccccccccccccccccccccc
d e
f g h i j k l m n o p q r s t u v w x y z
q
-- prog --
{ $2 = "x" NR; if (NR % 2) keep[NR] = $0; print }
END { for (i = 1; i <= NR; i += 2) print keep[i] }
-- stdout --
a x1 c
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa x2 cccccccccccccccccccccc
d x3
f x4 h i j k l m n o p q r s t u v w x y z
q x5
a x1 c
d x3
q x5
