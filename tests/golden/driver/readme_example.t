The example program of the README.
-- prog --
{ sum += $2; print NR ": " $1 } END { print "sum", sum }
-- stdin --
alpha 1
beta 2
-- stdout --
1: alpha
2: beta
sum 3
