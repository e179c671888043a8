system and fflush: output written before a command comes out before the command's own.
-- case ordering_and_status --
-- prog --
BEGIN { printf "a"; r = system(""); print r; print "before"; system("echo inside"); print "after"; print system("exit 3") }
-- stdout --
a0
before
inside
after
3
-- case fflush_forms --
-- file f --
line
-- prog --
BEGIN {
  print fflush(), fflush(""), fflush("/dev/stderr"), fflush("/dev/stdout")
  print "x" > "out"; print fflush("out")
  getline y < "f"; print fflush("f")
  print fflush("nosuch")
}
-- stdout --
0 0 0 0
0
1
1
-- stderr --
zelk: cmd. line:4: warning: fflush: cannot flush: file `f' opened for reading, not writing
zelk: cmd. line:5: warning: fflush: `nosuch' is not an open file or pipe
-- case fflush_pipe_for_reading --
-- prog --
BEGIN { "echo hi" | getline v; print fflush("echo hi") }
-- stdout --
1
-- stderr --
zelk: cmd. line:1: warning: fflush: cannot flush: pipe `echo hi' opened for reading, not writing
