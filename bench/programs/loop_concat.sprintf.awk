BEGIN { for (i = 0; i < n; i++) { x = "abc" i; y = sprintf("%s%s", y, x); if (length(y) > 100) y = "" } }
