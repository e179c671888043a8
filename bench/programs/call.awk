function f(x) { return x * 2 } BEGIN { for (i = 0; i < n; i++) s += f(i) }
