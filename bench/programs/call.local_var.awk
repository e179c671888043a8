function f(x,   y) { y = x * 2; return y } BEGIN { for (i = 0; i < n; i++) s += f(i) }
