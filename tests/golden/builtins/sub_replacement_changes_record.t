sub and gsub on $0 whose replacement expression assigns a field: the target's text is taken
before the replacement runs, and the result replaces $0 (the field assignment is overwritten).
The fields still point into the old text while the record is rebuilt.
-- case sub_assigns_field --
-- prog --
BEGIN { $0 = "a b c"; n = sub(/a/, $2 = "Y"); print n; print; print NF, $1 }
-- stdout --
1
Y b c
3 Y
-- case gsub_assigns_last_field --
-- prog --
BEGIN { $0 = "a b c"; n = gsub(/b/, ($3 = "Y")); print n; print; print NF, $3 }
-- stdout --
1
a Y c
3 c
-- case gsub_replacement_reads_a_line_into_a_field --
-- file data --
line one
-- prog --
BEGIN { $0 = "a b c"; n = gsub(/.*/, (getline $2 < "data"), $0); print n; print }
-- stdout --
1
1
-- case replacement_assigns_the_target --
The replacement's value is the assigned one, and the result replaces it in the target.
-- prog --
BEGIN {
  y = "x"; n = gsub(/x*/, (y = 5), y); print n, y
  a[1] = "xx"; n = sub(/x/, a[1] = "z", a[1]); print n, a[1]
  $0 = "a b"; n = gsub(/a/, $1 = "q"); print n, $0, $1
}
-- stdout --
1 5
1 zx
1 q b q
