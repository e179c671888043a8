{ k = $1; a[k] += $2 } END { for (k in a) print k, a[k] }
