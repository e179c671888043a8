Exit statuses: the value given to exit, 2 after a fatal or syntax error, 1 after counted
parse errors; exit in BEGIN skips the input but END still runs.
-- case exit_in_BEGIN_runs_END --
-- prog --
BEGIN { print "b"; exit 3 } { print "rule" } END { print "end" }
-- stdin --
x
-- stdout --
b
end
-- status --
3
-- case exit_in_rule --
-- prog --
NR == 2 { exit 4 } { print } END { print "end" }
-- stdin --
1
2
3
-- stdout --
1
end
-- status --
4
-- case exit_in_END_keeps_earlier_status --
-- prog --
BEGIN { exit 5 } END { exit }
-- status --
5
-- case no_rules_no_input_read --
Only BEGIN: the input is never read, so a missing file is no error.
-- prog --
BEGIN { print "only" }
-- operands --
/nonexistent/file
-- stdout --
only
-- case syntax_error --
-- prog --
BEGIN { print
-- status --
2
-- case counted_parse_error --
-- prog --
function f(a, a) { } BEGIN { print "never" }
-- status --
1
-- case fatal_at_run_time --
-- prog --
BEGIN { print "before"; x = 1 / 0; print "after" }
-- stdout --
before
-- stderr --
zelk: cmd. line:1: fatal: division by zero attempted
-- status --
2
-- case close_failure_at_exit --
A command that fails when its pipe is closed at the end makes the status 1 ...
-- prog --
BEGIN { print "x" | "cat >/dev/null; exit 3" }
-- status --
1
-- case close_failure_keeps_exit_status --
... unless exit gave a status.
-- prog --
BEGIN { print "x" | "cat >/dev/null; exit 3"; exit 5 }
-- status --
5
