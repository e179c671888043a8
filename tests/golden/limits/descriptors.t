Running out of file descriptors (the inner runs get a limit of 32 through the shell): output
files beyond the limit are closed for a while and reopened for appending, so every line
lands in order; inputs and commands cannot be set aside, and ending with "too many pipes or
input files open" is the clear outcome, after what was printed before. (A sanitizer build's
leak check needs descriptors of its own at exit; it is off for the inner runs.)
-- prog --
BEGIN {
  zelk = "ulimit -n 32; ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 \"$(readlink /proc/$PPID/exe)\" "
  print system(zelk "'BEGIN { for (i = 0; i < 60; i++) print i > (\"o\" i); for (i = 0; i < 60; i++) print i + 1 >> (\"o\" i); close(\"o0\"); close(\"o59\"); while ((getline x < \"o0\") > 0) print x; while ((getline x < \"o59\") > 0) print x }'")
  print system("for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40; do echo $i > in$i; done")
  print system(zelk "'BEGIN { print \"start\"; for (i = 1; i <= 40; i++) getline x < (\"in\" i); print \"not reached\" }' 2>&1")
  print system(zelk "'BEGIN { for (i = 0; i < 40; i++) print i | (\"cat > p\" i) }' 2>&1")
}
-- stdout --
0
1
59
60
0
0
start
zelk: cmd. line:1: fatal: too many pipes or input files open
2
zelk: cmd. line:1: fatal: too many pipes or input files open
2
