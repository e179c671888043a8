BEGIN { for (i = 0; i < n; i++) { y = y "abc" i; if (length(y) > 100) y = "" } }
