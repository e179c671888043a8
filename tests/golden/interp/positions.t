The line a diagnostic names is the line of the statement or rule it comes from, also for the
last statement of an action and for a statement without a node of its own (a plain variable),
whose rule or list has been read past when it is made.
-- args --
["--lint", "-f", "prog.awk"]
-- stdin --
x
-- case last_statement_of_a_one_line_action --
-- args --
["--lint", "@PROG"]
-- prog --
{ x; }
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) warning: statement has no effect
-- case plain_variables_in_a_list --
-- file prog.awk --
BEGIN {
  y = 1
  x
  z
}


END { }
-- stderr --
zelk: prog.awk:3: warning: statement has no effect
zelk: prog.awk:4: warning: statement has no effect
-- case pattern_of_a_rule_with_an_action_below --
-- file prog.awk --
$(-1) {
  print
}


END { }
-- stderr --
zelk: prog.awk:1: (FILENAME=- FNR=1) fatal: attempt to access field -1
-- status --
2
-- case pattern_without_action --
-- file prog.awk --
$(-1)

END { }
-- stderr --
zelk: prog.awk:1: (FILENAME=- FNR=1) fatal: attempt to access field -1
-- status --
2
