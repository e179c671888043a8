Writing to a command that has stopped reading: the write is refused and reported as the
fatal write error naming the command, instead of the run dying silently from SIGPIPE; what
was printed before, to standard output and to a file, is not lost.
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
zelk: cmd. line:5: fatal: print to "true" failed (Broken pipe)
-- status --
2
-- after log --
kept
