Joining two files: by NR == FNR over two operands, and by reading one file with getline.
-- file prices --
apple 3
pear 5
plum 2
-- file orders --
pear 2
apple 10
fig 1
plum 4
-- case nr_fnr --
-- args --
["NR == FNR { price[$1] = $2; next } { if ($1 in price) print $1, $2 * price[$1]; else print $1, \"unknown\" }", "prices", "orders"]
-- stdout --
pear 10
apple 30
fig unknown
plum 8
-- case getline_file --
-- args --
["BEGIN { while ((getline line < \"prices\") > 0) { split(line, p); price[p[1]] = p[2] }; close(\"prices\") } { total += $2 * price[$1] } END { print \"total\", total }", "orders"]
-- stdout --
total 48
