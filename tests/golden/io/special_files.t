Special file names: process identities (again after close), the standard streams and
numbered descriptors for output, and /dev/stdin and "-" as input operands.
-- case pid_again_after_close --
-- prog --
BEGIN {
  getline a < "/dev/pid"; close("/dev/pid")
  getline b < "/dev/pid"
  "echo $PPID" | getline c
  print (a == b), (a == c), (a > 0)
}
-- stdout --
1 1 1
-- case pid_as_main_input --
-- prog --
{ n++; p = $0 } END { "echo $PPID" | getline c; print n, (p == c), NF }
-- operands --
["/dev/pid"]
-- stdout --
1 1 1
-- case ppid_compares_numerically --
-- prog --
BEGIN { getline p < "/dev/ppid"; print (p < 9), (p > 1) }
-- stdout --
0 1
-- case user --
-- prog --
BEGIN { getline u < "/dev/user"; print split(u, f, " "), (f[1] == f[1] + 0) }
-- stdout --
4 1
-- case standard_streams_for_output --
Output to /dev/stdout and /dev/fd/1 shares standard output; /dev/stderr shares the error
stream and closing it leaves it open.
-- prog --
BEGIN {
  print "one"
  print "two" > "/dev/stdout"
  print "three" > "/dev/fd/1"
  print "four"
  print "e1" > "/dev/stderr"
  print close("/dev/stderr")
  print "e2" > "/dev/stderr"
}
-- stdout --
one
two
three
four
0
-- stderr --
e1
e2
-- case dev_stdin_operand --
-- prog --
{ print FILENAME ": " $0 }
-- operands --
["/dev/stdin"]
-- stdin --
from stdin
-- stdout --
/dev/stdin: from stdin
-- case getline_from_dev_stdin --
-- prog --
BEGIN { while ((getline line < "/dev/stdin") > 0) print "<" line ">" }
-- stdin --
x
y
-- stdout --
<x>
<y>
