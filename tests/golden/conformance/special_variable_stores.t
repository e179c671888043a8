Every kind of store runs the special variables' hooks, not only assignment: getline into NR
or FS, sub on NR, and a for-in loop whose variable is NF.
-- case getline_into_NR_and_FS --
The new NR counts on from the value read; the new FS applies from the next record.
-- prog --
NR == 1 { getline NR < "nrf"; getline FS < "nrf"; print NR, $1 }
NR > 100 { print NR, FNR, $1 }
-- file nrf --
100
:
-- stdin --
a:b c
d:e f
g:h i
-- stdout --
100 a:b
101 2 d
102 3 g
-- case sub_on_NR --
-- prog --
BEGIN { sub(/0/, "7", NR) } { print NR } END { NR = 10; sub(/1/, "4", NR); print NR }
-- stdin --
x
y
-- stdout --
8
9
40
-- case for_in_loop_variable_NF --
-- prog --
BEGIN { $0 = "a b c d"; a[2]; for (NF in a) ; print $0, NF }
-- stdout --
a b 2
