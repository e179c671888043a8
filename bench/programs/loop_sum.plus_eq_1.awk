BEGIN { for (i = 0; i < n; i += 1) s += i }
