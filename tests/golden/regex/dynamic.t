Dynamic regexps: recompiled whenever their text changes (the texts compared byte for byte,
not as numbers), from the tenth compilation on without a DFA and with the same answers; and
recompiled when IGNORECASE changes, with the current text.
-- case changing_text --
-- prog --
BEGIN { for (i = 1; i <= 12; i++) { p = "^x" i "$"; printf "%d%d%d", ("x" i) ~ p, ("x" i "y") ~ p, "" ~ p }
        print ""
        p = 100; printf "%d", "100" ~ p; p = "1e2"; printf "%d%d", "100" ~ p, "1e2" ~ p; p = 100; print "100" ~ p }
-- stdout --
100100100100100100100100100100100100
1011
-- case ignorecase --
-- prog --
BEGIN { p = "b"; IGNORECASE = 1; printf "%d", "ABC" ~ p; IGNORECASE = 0; printf "%d", "ABC" ~ p
        IGNORECASE = 1; p = "\\W"; printf "%d", "ab" ~ p; p = "c"; IGNORECASE = 0; printf "%d%d", "ABC" ~ p, "abc" ~ p
        IGNORECASE = 1; printf "%d%d", "ABC" ~ /b/, "A\311" ~ /\351/; IGNORECASE = 0; print ("ABC" ~ /b/) }
-- stdout --
10001110
