A read error (here: reading /proc/self/mem, which fails with EIO) makes getline return -1
with ERRNO set, after which the input counts as ended; on the main input, and for getline
in traditional mode, it is fatal.
-- case getline_sets_errno --
-- prog --
BEGIN { r = (getline x < "/proc/self/mem"); print r, ERRNO; print (getline x < "/proc/self/mem") }
-- stdout --
-1 Input/output error
0
-- case main_input_is_fatal --
-- prog --
{ print }
-- operands --
["/proc/self/mem"]
-- stderr --
zelk: fatal: error reading input file `/proc/self/mem': Input/output error
-- status --
2
-- case traditional_getline_is_fatal --
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { getline x < "/proc/self/mem"; print "not reached" }
-- stderr --
zelk: cmd. line:1: fatal: error reading input file `/proc/self/mem': Input/output error
-- status --
2
