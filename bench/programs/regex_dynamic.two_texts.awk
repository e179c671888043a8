BEGIN { r[0] = "eps"; r[1] = "the" } { for (i = 0; i < 2; i++) if ($0 ~ r[i]) { n++; break } } END { print n }
