BEGIN { i = 0; while (i < n) { x = "abc" i; y = y x; if (length(y) > 100) y = ""; i++ } }
