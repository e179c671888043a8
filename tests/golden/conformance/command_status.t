The status of a command run by system or through a pipe tells a normal end from an end by a
signal: the exit status (0 to 255) for the first, 256 plus the signal number for the second,
so a killed command never looks like a success.
-- prog --
BEGIN {
  print system("exit 3"), system("exit 300"), system(""), system("kill -9 $$"), system("kill -15 $$")
  c = "cat >/dev/null; kill -9 $$"; print "x" | c; print close(c)
  "kill -15 $$" | getline; print close("kill -15 $$")
}
-- stdout --
3 44 0 265 271
265
271
