function f(x) { return x * 2 } BEGIN { for (i = 0; i < n; i++) { v = f(i); s += v } }
