A write failure found when the system no longer tells its error number (the stream failed at
an earlier flush: fflush(), the flush before a command, before a message or in close()) is
reported with the reason of the stream's first failure. The inner runs (this same binary,
found through the shell's parent) write standard output to a full disk.
-- case standard_output --
-- prog --
BEGIN {
  zelk = "\"$(readlink /proc/$PPID/exe)\" "
  print system(zelk "'BEGIN { print \"x\"; r = fflush(); print r > \"/dev/stderr\" }' 2>&1 >/dev/full")
  print system(zelk "'BEGIN { print \"x\"; system(\"true\") }' 2>&1 >/dev/full")
  print system(zelk "'BEGIN { print \"x\" > \"/dev/stdout\"; close(\"/dev/stdout\") }' 2>&1 >/dev/full")
  print system(zelk "'BEGIN { print \"x\"; fflush(\"nosuch\") }' 2>&1 >/dev/full")
}
-- stdout --
-1
zelk: cmd. line:1: warning: error writing standard output (No space left on device)
1
zelk: cmd. line:1: warning: error writing standard output (No space left on device)
zelk: cmd. line:1: warning: error writing standard output (No space left on device)
1
zelk: cmd. line:1: warning: error writing standard output (No space left on device)
1
zelk: cmd. line:1: warning: fflush: `nosuch' is not an open file or pipe
zelk: cmd. line:1: warning: error writing standard output (No space left on device)
1
-- case redirection --
-- prog --
BEGIN { printf "x" > "/dev/full"; r = fflush("/dev/full"); print r, close("/dev/full") }
-- stdout --
-1 -1
-- stderr --
zelk: cmd. line:1: warning: file flush of "/dev/full" failed (No space left on device).
-- case redirection_lint --
The close's failure status and ERRNO give the reason too.
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { printf "x" > "/dev/full"; r = fflush("/dev/full"); c = close("/dev/full"); print ERRNO }
-- stdout --
No space left on device
-- stderr --
zelk: cmd. line:1: warning: fflush() is a Bell Labs extension
zelk: cmd. line:1: warning: file flush of "/dev/full" failed (No space left on device).
zelk: cmd. line:1: warning: failure status (-1) on file close of "/dev/full" (No space left on device)
