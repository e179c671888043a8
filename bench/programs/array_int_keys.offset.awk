BEGIN { if (n == "") n = 3000000; for (i = 0; i < n; i++) a[i + 1000] = i; for (i = 0; i < n; i++) s += a[i + 1000]; printf "%d\n", s }
