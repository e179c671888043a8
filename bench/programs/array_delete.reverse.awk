BEGIN { if (n == "") n = 3000000; for (i = 0; i < n; i++) a[i] = i; for (i = n - 1; i >= 0; i--) delete a[i]; for (k in a) c++; print c + 0 }
