In paragraph mode a newline always separates fields, whatever FS is.
-- prog --
BEGIN { RS = "" } { print NF ": " $1 "," $2 "," $NF }
-- case default_fs --
-- stdin --
a b
c

d
-- stdout --
3: a,b,c
1: d,,d
-- case char_fs --
-- prog --
BEGIN { RS = ""; FS = ":" } { print NF ": " $1 "," $2 "," $NF }
-- stdin --
a:b
c d


e
-- stdout --
3: a,b,c d
1: e,,e
