More files than the process may have open: the run re-executes the interpreter under a small
descriptor limit. Output files are closed oldest first to make room and reopened for
appending, so every line ends up in order; input files and pipes are never closed behind the
program's back, so when only they are left the run ends with a fatal error, after flushing
what it wrote. The inner run starts with only the three standard descriptors, so the counts
are exact: the 12 descriptors hold the standard three, then nine inputs once the one output
file is suspended, or eight pipes (opening a pipe needs two descriptors for a moment). A leak checker cannot work without
a free descriptor, so it is turned off for the inner run.
-- prog --
BEGIN {
  getline pid < "/dev/pid"
  system("ln -s /proc/" pid "/exe zelk")
  for (i = 1; i <= 20; i++) { print i > ("in" i); close("in" i) }
  r = system("exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n 12; ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 ./zelk -f inner.awk 2>&1")
  print "status", r
}
-- case output_files_are_suspended_and_resumed --
-- file inner.awk --
BEGIN {
	for (round = 1; round <= 3; round++)
		for (i = 1; i <= 30; i++)
			print "line" round > ("out" i)
	for (i = 1; i <= 30; i++)
		close("out" i)
	for (i = 1; i <= 30; i++) {
		while ((getline l < ("out" i)) > 0)
			s = s l " "
		close("out" i)
	}
	print length(s), substr(s, 1, 18)
}
-- stdout --
540 line1 line2 line3 
status 0
-- after out1 --
line1
line2
line3
-- after out30 --
line1
line2
line3
-- case input_files_are_not_suspended --
-- file inner.awk --
BEGIN {
	print "kept" > "keep"
	for (i = 1; i <= 20; i++) {
		r = getline l < ("in" i); printf "%s ", l
	}
}
-- stdout --
1 2 3 4 5 6 7 8 9 zelk: inner.awk:4: fatal: too many pipes or input files open
status 2
-- after keep --
kept
-- case input_pipes_are_not_suspended --
-- file inner.awk --
BEGIN {
	for (i = 1; i <= 20; i++) {
		r = ("echo p" i) | getline l; printf "%s ", l
	}
}
-- stdout --
p1 p2 p3 p4 p5 p6 p7 p8 zelk: inner.awk:3: fatal: too many pipes or input files open
status 2
