Failures of redirections and writes: the fatal messages, lint warnings about dubious targets
and unclosed redirections, and exit status 1 when output is lost at the end.
-- case null_target --
-- prog --
BEGIN { x = ""; print "a" | x }
-- stderr --
zelk: cmd. line:1: fatal: expression for `|' redirection has null string value
-- status --
2
-- case null_file_name --
-- prog --
BEGIN { print "a" > "" }
-- stderr --
zelk: cmd. line:1: fatal: expression for `>' redirection has null string value
-- status --
2
-- case cannot_open --
-- prog --
BEGIN { print "kept"; print "a" >> "no/such/dir" }
-- stdout --
kept
-- stderr --
zelk: cmd. line:1: fatal: can't redirect to `no/such/dir' (No such file or directory)
-- status --
2
-- case directory --
-- prog --
BEGIN { print "a" > "." }
-- stderr --
zelk: cmd. line:1: fatal: file `.' is a directory
-- status --
2
-- case lint_numeric_target --
-- args --
["--lint", "BEGIN { print \"x\" > 1; close(1); getline l < 1; close(1); print l }"]
-- stdout --
x
-- stderr --
zelk: cmd. line:1: warning: expression in `>' redirection only has numeric value
zelk: cmd. line:1: warning: filename `1' for `>' redirection may be result of logical expression
zelk: cmd. line:1: warning: expression in `<' redirection only has numeric value
zelk: cmd. line:1: warning: filename `1' for `<' redirection may be result of logical expression
-- case lint_unclosed_at_exit --
Everything still open at the end is closed newest first.
-- args --
["--lint", "BEGIN { print 1 > \"a\"; print 2 | \"sort\"; print 3 > \"b\"; print 4 > \"/dev/stdout\" }"]
-- stdout --
4
2
-- stderr regex --
zelk: (cmd\. line:1: )?warning: no explicit close of file `b' provided
zelk: (cmd\. line:1: )?warning: no explicit close of pipe `sort' provided
zelk: (cmd\. line:1: )?warning: no explicit close of file `a' provided
-- case write_refused --
-- prog --
BEGIN { while (i++ < 10000) print "xxxxxxxxxx" > "/dev/full" }
-- stderr --
zelk: cmd. line:1: fatal: print to "/dev/full" failed (No space left on device)
-- status --
2
-- case lost_at_exit --
A refused write found only when the last buffered output goes out is reported and the run
fails.
-- prog --
BEGIN { print "x" > "/dev/full"; print "y" }
-- stdout --
y
-- stderr regex --
zelk: (cmd\. line:1: )?warning: file flush of "/dev/full" failed \(No space left on device\)\.
-- status --
1
-- case lost_at_exit_keeps_exit_status --
-- prog --
BEGIN { printf "x" > "/dev/full"; exit 3 }
-- stderr regex --
zelk: (cmd\. line:1: )?warning: file flush of "/dev/full" failed \(No space left on device\)\.
-- status --
3
-- case closed_descriptor --
A descriptor name for a descriptor that is not open cannot be written to.
-- prog --
BEGIN { print "a" > "/dev/fd/9" }
-- stderr --
zelk: cmd. line:1: fatal: can't redirect to `/dev/fd/9' (Bad file descriptor)
-- status --
2
