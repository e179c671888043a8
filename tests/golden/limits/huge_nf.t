A huge NF either works or ends with the memory message, never with a corrupted record: ten
million empty fields are added and the record rebuilt at its exact length, a field assigned
far out raises NF again, and lowering NF cuts the record back. An NF no store can hold ends
with the memory message before anything is changed.
-- case ten_million --
-- prog --
BEGIN {
  $0 = "a b"
  NF = 10000000
  print NF, length($0), $1 $2 "|" $10000000 "|"
  $10000001 = "z"
  print NF, length($0), substr($0, length($0) - 2)
  NF = 3
  print NF, length($0), "[" $0 "]"
}
-- stdout --
10000000 10000001 ab||
10000001 10000003   z
3 4 [a b ]
-- case beyond_memory --
-- prog --
BEGIN { $0 = "a b"; print "before"; NF = 1e300; print "not reached" }
-- stdout --
before
-- stderr --
zelk: cmd. line:1: fatal: grow_fields_arr: fields_arr: can't allocate memory (Cannot allocate memory)
-- status --
2
