BEGIN { i = 0; do { s += i; i++ } while (i < n) }
