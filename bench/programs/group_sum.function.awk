function add(k, v) { a[k] += v } { add($1, $2) } END { for (k in a) print k, a[k] }
