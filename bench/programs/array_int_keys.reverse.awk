BEGIN { if (n == "") n = 3000000; for (i = n - 1; i >= 0; i--) a[i] = i; for (i = n - 1; i >= 0; i--) s += a[i]; printf "%d\n", s }
