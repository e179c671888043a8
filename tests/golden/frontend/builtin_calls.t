Argument counts of built-in calls are checked while parsing.
-- case one_argument_too_few --
The message ends with a blank when the count is 1.
-- prog --
BEGIN { print "never" } END { x = substr("abc") }
-- stderr --
zelk: cmd. line:1: fatal: substr() cannot have 1 argument 
-- status --
2
-- case four_or_more_counted_as_four --
-- prog --
BEGIN { x = substr(s, 1, 2, 3, 4, 5) }
-- stderr --
zelk: cmd. line:1: fatal: substr() cannot have 4 arguments
-- status --
2
-- case no_arguments --
-- prog --
BEGIN { x = index() }
-- stderr --
zelk: cmd. line:1: fatal: index() cannot have 0 arguments
-- status --
2
-- case optional_arguments_accepted --
-- prog --
BEGIN { srand(1); srand(); x = rand(); print length(), length("ab"), split("a:b", a, ":"), substr("abc", 2), gensub(/b/, "x", "g", "abc") }
-- stdout --
0 2 2 bc axc
