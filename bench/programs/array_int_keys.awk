BEGIN { if (n == "") n = 1000000; for (i = 0; i < n; i++) a[i] = i; for (i = 0; i < n; i++) s += a[i]; printf "%d\n", s }
