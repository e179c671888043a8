BEGIN { if (n == "") n = 3000000; for (i = 0; i < n; i++) a["k" i] = i; for (i = 0; i < n; i++) delete a["k" i]; for (k in a) c++; print c + 0 }
