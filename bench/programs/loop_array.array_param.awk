function fill(t, n,   i) { for (i = 0; i < n; i++) t[i] = i } BEGIN { fill(a, n) }
