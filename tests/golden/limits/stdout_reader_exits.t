Standard output going to a reader that exits or to a full disk, seen from a shell started
by system() (the inner run is this same binary, found through the shell's parent): a filter
whose reader exits ends at once and quietly, whether it writes by print, printf or to
/dev/stdout, and whether it reads endless input or none; a refused write of standard output
at exit is reported and fails the run.
-- prog --
BEGIN {
  zelk = "\"$(readlink /proc/$PPID/exe)\" "
  print system(zelk "'BEGIN { while (1) print \"y\" }' | head -1")
  print system(zelk "'BEGIN { while (1) printf \"%s\\n\", \"p\" }' | head -1")
  print system(zelk "'BEGIN { while (1) print \"s\" > \"/dev/stdout\" }' | head -1")
  print system("yes | " zelk "'{ print NR }' | head -2")
  print system(zelk "'BEGIN { print \"lost\" }' 2>&1 > /dev/full; echo $?")
}
-- stdout --
y
0
p
0
s
0
1
2
0
zelk: cmd. line:1: warning: error writing standard output (No space left on device)
1
0
-- stderr --
