A standard descriptor closed when zelk starts keeps its place: files opened later never get
its number, so nothing meant for standard output, standard error or standard input is written
to or read from a file, and the closed stream fails as it does with no file open.
-- case stdout --
Output to standard output, also through /dev/stdout, fails and is reported at the end; the
file holds only its own line.
-- close --
[1]
-- prog --
BEGIN { print "tofile" > "f1"; print "tostdout"; print "special" > "/dev/stdout" }
-- stderr --
zelk: cmd. line:1: warning: error writing standard output (Bad file descriptor)
-- status --
1
-- after f1 --
tofile
-- case stderr --
A warning goes nowhere instead of into the file, and the failure to write it shows in the
status.
-- close --
[2]
-- prog --
BEGIN { print "tofile" > "f2"; fflush("nosuch"); close("f2"); print "done" }
-- stdout --
done
-- status --
1
-- after f2 --
tofile
-- case stdin --
The main input is standard input, not the file getline opened.
-- close --
[0]
-- file f3 --
data
-- prog --
BEGIN { getline line < "f3"; print "got", line } { print "main", $0 }
-- stdout --
got data
-- stderr --
zelk: cmd. line:1: fatal: can't stat fd 0 (Bad file descriptor)
-- status --
2
