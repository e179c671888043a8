NF read into a sum follows the record as it is split, extended by a field store and cut by
an NF store; a constant field number that is not whole names the field below it.
-- stdin --
a b c
d
-- case nf_and_constant_fields --
-- prog --
{ w += NF; $5 = "x"; w += NF; NF = 2; w += NF; print w, $1.9, $(1), $2 "" } END { print w, NF }
-- stdout --
10 a a b
18 d d 
18 2
