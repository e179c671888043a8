Every fatal error lets out what was written before it: standard output, an output file and
an output command all hold their lines, whichever error ends the run; the message names the
line of the statement that failed, also for a printf statement ending its line.
-- prog --
BEGIN {
  print "out"
  print "file" > "f"
  print "command" | "cat > c"
  if (which == "division") x = 1 / 0
  if (which == "regexp") x = "a" ~ "["
  if (which == "printf") printf "%d %d\n", 1
  if (which == "array") { s = 1; s[1] = 2 }
  if (which == "field") $(-1) = 1
}
-- stdout --
out
-- after f --
file
-- after c --
command
-- status --
2
-- case division --
-- args --
["-v", "which=division", "@PROG"]
-- stderr --
zelk: cmd. line:5: fatal: division by zero attempted
-- case regexp --
-- args --
["-v", "which=regexp", "@PROG"]
-- stderr --
zelk: cmd. line:6: fatal: Unmatched [ or [^: /[/
-- case printf --
-- args --
["-v", "which=printf", "@PROG"]
-- stderr --
zelk: cmd. line:7: fatal: not enough arguments to satisfy format string
	`%d %d
'
	   ^ ran out for this one
-- case array --
-- args --
["-v", "which=array", "@PROG"]
-- stderr --
zelk: cmd. line:8: fatal: attempt to use scalar as array
-- case field --
-- args --
["-v", "which=field", "@PROG"]
-- stderr --
zelk: cmd. line:9: fatal: attempt to access field -1
