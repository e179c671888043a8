Errors the parse counts and goes on after: every one is reported, nothing runs, and the
status is 1. A check made when a statement is complete reports the line of the token read
after the statement's end.
-- case begin_without_action --
The braces on the next line form a rule of their own; it never runs.
-- prog --
BEGIN
{ print "x" }
-- stderr --
zelk: cmd. line:2: warning: BEGIN blocks must have an action part
-- status --
1
-- case end_without_action --
-- prog --
END; BEGIN { print "x" }
-- stderr --
zelk: cmd. line:1: warning: END blocks must have an action part
-- status --
1
-- case duplicate_parameters --
-- prog --
function f(a, b, a, a) { } BEGIN { print "x" }
-- stderr --
zelk: cmd. line:1: error: function `f': parameter #3, `a', duplicates parameter #1
zelk: cmd. line:1: error: function `f': parameter #4, `a', duplicates parameter #1
zelk: cmd. line:1: error: function `f': parameter #4, `a', duplicates parameter #3
-- status --
1
-- case several_errors_in_one_run --
-- prog --
BEGIN { nextfile }
function g(x, x) { }
END { next file }
{ next x }
-- stderr --
zelk: cmd. line:1: error: `nextfile' used in BEGIN or END action
zelk: cmd. line:2: error: function `g': parameter #2, `x', duplicates parameter #1
zelk: cmd. line:3: warning: `next file' is obsolete; use `nextfile'
zelk: cmd. line:3: error: `next file' used in BEGIN or END action
zelk: cmd. line:4: error: illegal expression after `next'
-- status --
1
-- case traditional_mode_extensions --
In traditional mode `nextfile' is an ordinary name; `next file' and `delete a' are errors.
-- args --
["--traditional", "@PROG"]
-- prog --
{ next file }
{ delete a }
{ nextfile = 1 }
-- stderr --
zelk: cmd. line:1: warning: `next file' is obsolete; use `nextfile'
zelk: cmd. line:1: error: `next file' is a zelk extension
zelk: cmd. line:2: error: `delete array' is a zelk extension
-- status --
1
-- case function_name_inside_its_body --
The function's own name names no slot of the call frame; using it as a variable is refused.
-- prog --
function f(a) { f = a; return f[1] } BEGIN { print "x" }
-- stderr --
zelk: cmd. line:1: error: function `f' used as a variable in its own body
zelk: cmd. line:1: error: function `f' used as a variable in its own body
-- status --
1
