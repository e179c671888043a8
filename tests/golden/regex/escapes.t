Escape sequences in regexp text: \y is the word boundary and \b a backspace; octal and \x
escapes give bytes, which stand for themselves only in traditional mode; \x is the letter x
in POSIX mode; in awk text \1 to \7 are octal, so \8 and \9 are the back-references.
-- case default_mode --
-- prog --
BEGIN { print ("a foo b" ~ /\yfoo\y/), ("afoo b" ~ /\yfoo\y/), ("a\bb" ~ /a\bb/), ("ab" ~ /a\bb/)
        print ("axb" ~ /a\056b/), ("aaa" ~ /a\x2a/), ("xA" ~ /\x41/), ("a\001" ~ /a\1/), ("a/b" ~ /a\/b/)
        print ("abcdefghh" ~ /(a)(b)(c)(d)(e)(f)(g)(h)\8/), ("abcdefghg" ~ /(a)(b)(c)(d)(e)(f)(g)(h)\8/)
        s = "ab cd"; print match("xx ab cd", /\yc/), gsub(/\y/, "|", s), s }
-- stdout --
1 0 1 0
1 1 1 1 1
1 0
7 4 |ab| |cd|
-- case traditional_mode --
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { print ("axb" ~ /a\056b/), ("a.b" ~ /a\056b/), ("aaa" ~ /a\x2a/), ("a*" ~ /a\x2a/), ("y" ~ /\y/) }
-- stdout --
0 1 0 1 1
-- case posix_mode --
-- args --
["--posix", "@PROG"]
-- prog --
BEGIN { print ("axb" ~ /a\056b/), ("A" ~ /\x41/), ("x41" ~ /\x41/) }
-- stdout --
1 0 1
