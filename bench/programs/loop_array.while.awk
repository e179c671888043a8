BEGIN { i = 0; while (i < n) { a[i] = i; i++ } }
