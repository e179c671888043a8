Rule lists: next ends the list for the record, exit lands where it should, and END still runs.
-- case next_skips_the_rest --
-- prog --
{ print; next; print "x" } { print "second" }
-- stdin --
a
b
-- stdout --
a
b
-- case exit_in_begin_skips_input_runs_end --
-- prog --
BEGIN { print "begin"; exit 3; print "no" } { print "record" } END { print "end" }
-- stdin --
a
-- stdout --
begin
end
-- status --
3
-- case exit_without_value_in_end_keeps_status --
-- prog --
NR == 2 { exit 3 } { print } END { print "end"; exit; print "no" }
-- stdin --
a
b
c
-- stdout --
a
end
-- status --
3
-- case exit_value_truncates --
-- prog --
BEGIN { exit 4.9 }
-- status --
4
-- case next_in_function_ends_the_list --
Called from inside an expression inside a loop; the loop and the call leave no trace.
-- prog --
function skip(i) { while (1) if (i++ > 1) next }
{ for (j = 0; j < 3; j++) x = 1 + skip(j); print "not reached" }
{ print "not reached either" }
END { for (k = 0; k < 5; k++) { if (k == 2) break; print "k", k }; print NR }
-- stdin --
a
b
-- stdout --
k 0
k 1
2
-- case exit_in_function_in_pattern --
-- prog --
function stop() { exit 5 }
NR == 2 && stop() { print "no" }
{ print }
END { print "end" }
-- stdin --
a
b
c
-- stdout --
a
end
-- status --
5
