Lint warnings of the lexer and the parse; none of them stops the run.
-- case lexer_operators_once_each --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { x = 2 ** 3; x **= 2; x = x ^ 2; x ^= 2; x = 2 ** 2 ^ 2; print x }
-- stdout --
16
-- stderr --
zelk: cmd. line:1: warning: ** is not allowed by POSIX
zelk: cmd. line:1: warning: operator `**' is not supported in old awk
zelk: cmd. line:1: warning: **= is not allowed by POSIX
zelk: cmd. line:1: warning: operator `**=' is not supported in old awk
zelk: cmd. line:1: warning: operator `^' is not supported in old awk
zelk: cmd. line:1: warning: operator `^=' is not supported in old awk
-- case keyword_flags_every_time --
-- args --
["--lint", "@PROG"]
-- prog --
func f() { return systime() > 0 }
BEGIN { fflush(); fflush(); x = gensub(/a/, "b", 1, "a"); print f(), x }
-- stdout --
1 b
-- stderr --
zelk: cmd. line:1: warning: POSIX does not allow func
zelk: cmd. line:1: warning: systime() is a zelk extension
zelk: cmd. line:2: warning: fflush() is a Bell Labs extension
zelk: cmd. line:2: warning: fflush() is a Bell Labs extension
zelk: cmd. line:2: warning: gensub() is a zelk extension
-- case old_awk_keywords --
-- args --
["--lint-old", "@PROG"]
-- prog --
BEGIN { a[1]; delete a; print (1 in a) }
-- stdout --
0
-- stderr --
zelk: cmd. line:1: warning: delete is not supported in old awk
-- case begin_and_end_rules --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { exit; print; print; getline; getline x < "f"; delete a }
-- stderr --
zelk: cmd. line:1: warning: plain `print' in BEGIN or END rule should probably be `print ""'
zelk: cmd. line:1: warning: non-redirected getline undefined inside BEGIN or END action
zelk: cmd. line:1: warning: `delete array' is a zelk extension
-- case expressions --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { x = /re/; if (x == /y/) n = length; if (/*c*/) sub(/a/, "b", "c"); exit }
-- stderr --
zelk: cmd. line:1: warning: Regular expression on left of assignment.
zelk: cmd. line:1: warning: Regular expression on left of comparison.
zelk: cmd. line:1: warning: call of `length' without parentheses is not portable
zelk: cmd. line:1: warning: regexp looks like a C comment, but is not
zelk: cmd. line:1: warning: string literal as last arg of substitute
-- case no_effect_first_statement_of_each_list --
-- args --
["--lint", "@PROG"]
-- prog --
{ x + 1; y }
{ z; $1; { NF } ; a[1] }
-- stderr --
zelk: cmd. line:1: warning: statement may have no effect
zelk: cmd. line:2: warning: statement may have no effect
-- case next_file_and_nextfile --
-- args --
["--lint", "@PROG"]
-- prog --
{ next file }
{ nextfile }
-- stderr --
zelk: cmd. line:1: warning: `next file' is obsolete; use `nextfile'
zelk: cmd. line:1: warning: `next file' is a zelk extension
zelk: cmd. line:2: warning: nextfile() is a zelk extension
zelk: cmd. line:2: warning: `nextfile' is a zelk extension
-- case match_with_regexp_on_left --
Given without --lint too.
-- prog --
BEGIN { if (/a/ ~ "0") print "yes" }
-- stdout --
yes
-- stderr --
zelk: cmd. line:1: warning: Regular expression on left of MATCH operator.
-- case length_without_parentheses_in_posix_mode --
-- args --
["--posix", "@PROG"]
-- prog --
{ print length }
-- stdin --
abc
-- stdout --
3
-- stderr --
zelk: cmd. line:1: warning: call of `length' without parentheses is deprecated by POSIX
-- case missing_final_newline --
-- args --
["--lint", "-f", "p.awk"]
-- file p.awk noeol --
BEGIN { print "x" }
-- stdout --
x
-- stderr --
zelk: p.awk:1: warning: source file does not end in newline
