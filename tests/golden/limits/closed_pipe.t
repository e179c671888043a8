Writing to a command that has stopped reading: the write is refused and reported as the
fatal write error naming the command, instead of the run dying silently from SIGPIPE; what
was printed before, to standard output and to a file, is not lost.
-- case many_prints --
-- prog --
BEGIN {
  print "before"
  print "kept" > "log"
  for (i = 0; i < 100000; i++) print "xxxxxxxxxxxxxxxxxxxx" | "true"
  print "not reached"
}
-- stdout --
before
-- stderr --
zelk: cmd. line:4: fatal: print to "true" failed (Broken pipe)
-- status --
2
-- after log --
kept
-- case flush_and_close --
A command that has closed its input before anything reached it: fflush() and close() of it
report the failure by their results and a warning, and the run goes on.
-- prog --
BEGIN {
  ORS = ""
  cmd = "exec 0<&-; echo closed > ready"
  print "x" | cmd
  while ((getline line < "ready") <= 0) close("ready")
  print "fflush " fflush(cmd) "\n"
  print "close " (close(cmd) != 0) "\n"
  print "still running\n"
}
-- stdout --
fflush -1
close 1
still running
-- stderr regex --
zelk: cmd\. line:7: warning: pipe flush of "exec 0<&-; echo closed > ready" failed \(.*\)\.
-- status --
0
