BEGIN { if (n == "") n = 3000000; for (i = 0; i < n; i++) a[i] = i; for (k in a) delete a[k]; for (k in a) c++; print c + 0 }
