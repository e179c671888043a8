Special names that cannot be used and names that only look special: a /dev/fd/N that is not
open fails softly for getline and fatally for output, /dev/fd/ without a number is an ordinary
name, and a name that extends /dev/pid reads the same in-memory text as /dev/pid itself.
-- case closed_descriptor_for_getline --
-- prog --
BEGIN { r = (getline x < "/dev/fd/99"); print r, ERRNO }
-- stdout --
-1 Bad file descriptor
-- stderr --
zelk: cmd. line:1: warning: could not open /dev/fd/99, mode `r'
-- case closed_descriptor_for_output --
-- prog --
BEGIN { print "kept"; print "x" > "/dev/fd/99"; print "never" }
-- stdout --
kept
-- stderr --
zelk: cmd. line:1: fatal: can't redirect to `/dev/fd/99' (Bad file descriptor)
-- status --
2
-- case descriptor_name_without_a_number --
-- prog --
BEGIN { print "x" > "/dev/fd/x" }
-- stderr --
zelk: cmd. line:1: fatal: can't redirect to `/dev/fd/x' (No such file or directory)
-- status --
2
-- case prefix_of_a_special_name --
Both names deliver the one text; each reaches its end after one record and reads it again
after close.
-- prog --
BEGIN {
  r1 = getline a < "/dev/pidfile"; r2 = getline b < "/dev/pid"; r3 = getline c < "/dev/pidfile"
  print r1, r2, r3, (a == b), (a > 0)
  close("/dev/pidfile"); close("/dev/pid")
  r4 = getline d < "/dev/pid"
  print r4, (d == a)
}
-- stdout --
1 1 0 1 1
1 1
-- case failure_status_on_close_with_lint --
-- args --
["--lint", "BEGIN { c = \"cat >/dev/null; exit 3\"; print \"x\" | c; print close(c), ERRNO }"]
-- stdout --
3 Success
-- stderr --
zelk: cmd. line:1: warning: failure status (3) on pipe close of "cat >/dev/null; exit 3" (Success)
