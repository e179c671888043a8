The syntax set of the run: intervals are literal text by default and intervals with
--re-interval (alone, too) or in POSIX mode; word operators only in the default mode; in
traditional mode a leading * and a ^ or $ inside the pattern are ordinary bytes.
-- prog --
BEGIN { print ("aa" ~ /a{2}/), ("a{2}" ~ /a{2}/), ("ab" ~ /a{0}b/), ("x" ~ /\<x\>/), ("axb" ~ /\<x\>/), ("a<x>" ~ /a\<x/)
        print ("*a" ~ /*a/), ("a^b" ~ /a^b/), ("a$b" ~ /a$b/), ("ab" ~ /(^a|c)b/) }
-- case default_mode --
-- stdout --
0 1 0 1 0 0
1 0 0 1
-- case re_interval --
-- args --
["--re-interval", "@PROG"]
-- stdout --
1 0 1 1 0 0
1 0 0 1
-- case posix_mode --
-- args --
["--posix", "@PROG"]
-- stdout --
1 0 1 0 0 1
1 0 0 1
-- case traditional_mode --
-- args --
["--traditional", "@PROG"]
-- stdout --
0 1 0 0 0 1
1 1 1 1
