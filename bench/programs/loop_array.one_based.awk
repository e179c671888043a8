BEGIN { for (i = 1; i <= n; i++) a[i] = i }
