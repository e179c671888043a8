Redirections: one stream per target and kind, truncation at the first open and again after
close, >> and > sharing a stream, input that stays at its end until closed, close statuses of
commands, and what happens when an item closes the file its print writes to.
-- case truncated_at_first_open_and_after_close --
-- prog --
BEGIN {
  print "a" > "f"; print "b" > "f"; close("f")
  while ((getline l < "f") > 0) print "read", l
  close("f")
  print "c" > "f"; close("f")
  getline l < "f"; print "again", l
}
-- stdout --
read a
read b
again c
-- after f --
c
-- case append_and_write_share_a_stream --
-- file g --
old
-- prog --
BEGIN { print "x" >> "g"; print "y" > "g"; print "z" >> "g" }
-- after g --
old
x
y
z
-- case input_stays_at_its_end_until_closed --
-- file h --
1
2
-- prog --
BEGIN {
  while ((r = getline v < "h") > 0) n++
  r2 = getline v < "h"
  print n, r, r2
  close("h")
  r3 = getline v < "h"
  print r3, v
}
-- stdout --
2 0 0
1 1
-- case close_statuses --
-- prog --
BEGIN {
  print "x" | "cat >/dev/null; exit 3"
  print close("cat >/dev/null; exit 3")
  print close("not open")
  "echo hi; exit 4" | getline t
  print t, close("echo hi; exit 4")
  print "data" | "cat"
  print close("cat")
  print close("cat")
}
-- stdout --
3
0
hi 4
data
0
0
-- case command_output_follows_earlier_output --
What was printed before a command started, and before it was closed at exit, comes first.
-- prog --
BEGIN { print "header"; print "b" | "sort"; print "a" | "sort"; print "footer" }
-- stdout --
header
footer
a
b
-- case an_item_closes_the_target --
The statement goes on writing to the name it was given, opened anew.
-- prog --
BEGIN { print "a" >> "f"; print "b", close("f"), "c" >> "f"; close("f"); while ((getline l < "f") > 0) print l }
-- stdout --
a
b 0 c
-- case standard_streams --
/dev/stdout and /dev/stderr share the interpreter's own streams; closing them leaves them open.
-- prog --
BEGIN {
  print "one"
  print "two" > "/dev/stdout"
  print "err" > "/dev/stderr"
  print close("/dev/stdout"), close("/dev/stderr")
  print "three" > "/dev/stdout"
  printf "%s\n", "err2" > "/dev/stderr"
}
-- stdout --
one
two
0 0
three
-- stderr --
err
err2
-- case commands_inherit_no_open_files --
Files and pipes the program has open are not passed on to the commands it starts.
-- prog --
BEGIN {
  print "x" > "held_out"
  getline line < "held_in"
  print "y" | "cat >/dev/null"
  cmd = "ls -l /proc/self/fd | grep -c held_; true"
  cmd | getline n; print n
  system("ls -l /proc/self/fd | grep -v ' [012] -> ' | grep -c 'held_\\|pipe:'; true")
}
-- file held_in --
in
-- stdout --
0
0
