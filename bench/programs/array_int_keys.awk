BEGIN { if (n == "") n = 3000000; for (i = 0; i < n; i++) a[i] = i; for (i = 0; i < n; i++) s += a[i]; printf "%d\n", s }
