BEGIN { i = 0; while (i < n) { s += i; i++ } }
