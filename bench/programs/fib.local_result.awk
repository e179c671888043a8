function fib(n,   r) { if (n < 2) r = n; else r = fib(n-1) + fib(n-2); return r } BEGIN { print fib(N) }
