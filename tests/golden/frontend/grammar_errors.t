Constructs the grammar rejects: each is a syntax error at the token shown.
-- case match_not_associative --
-- prog --
BEGIN { x = a ~ b ~ c }
-- stderr --
zelk: cmd. line:1: BEGIN { x = a ~ b ~ c }
zelk: cmd. line:1:                   ^ parse error
-- status --
2
-- case comparison_not_associative --
-- prog --
BEGIN { x = a < b < c }
-- stderr --
zelk: cmd. line:1: BEGIN { x = a < b < c }
zelk: cmd. line:1:                   ^ parse error
-- status --
2
-- case comparison_then_pipe_getline --
-- prog --
BEGIN { x = a < "cmd" | getline }
-- stderr --
zelk: cmd. line:1: BEGIN { x = a < "cmd" | getline }
zelk: cmd. line:1:                       ^ parse error
-- status --
2
-- case print_list_after_parenthesised_list --
-- prog --
BEGIN { print (a, b), c }
-- stderr --
zelk: cmd. line:1: BEGIN { print (a, b), c }
zelk: cmd. line:1:                     ^ parse error
-- status --
2
-- case print_with_less_than --
-- prog --
BEGIN { print a < b }
-- stderr --
zelk: cmd. line:1: BEGIN { print a < b }
zelk: cmd. line:1:                 ^ parse error
-- status --
2
-- case for_in_with_list --
-- prog --
BEGIN { for ((i, j) in a) x }
-- stderr --
zelk: cmd. line:1: BEGIN { for ((i, j) in a) x }
zelk: cmd. line:1:                         ^ parse error
-- status --
2
-- case for_in_with_condition --
-- prog --
BEGIN { for (k in a; k; k) x }
-- stderr --
zelk: cmd. line:1: BEGIN { for (k in a; k; k) x }
zelk: cmd. line:1:                    ^ parse error
-- status --
2
-- case increment_both_sides --
-- prog --
BEGIN { ++a++ }
-- stderr --
zelk: cmd. line:1: BEGIN { ++a++ }
zelk: cmd. line:1:               ^ parse error
-- status --
2
-- case assignment_to_arithmetic_operand --
-- prog --
BEGIN { x = 1 + y = 2 }
-- stderr --
zelk: cmd. line:1: BEGIN { x = 1 + y = 2 }
zelk: cmd. line:1:                   ^ parse error
-- status --
2
-- case regexp_as_arithmetic_operand --
-- prog --
BEGIN { x = 1 + /re/ }
-- stderr --
zelk: cmd. line:1: BEGIN { x = 1 + /re/ }
zelk: cmd. line:1:                 ^ parse error
-- status --
2
-- case list_outside_in_and_print --
-- prog --
BEGIN { x = (a, b) }
-- stderr --
zelk: cmd. line:1: BEGIN { x = (a, b) }
zelk: cmd. line:1:                    ^ parse error
-- status --
2
-- case semicolon_between_rules --
-- prog --
BEGIN { } ; END { }
-- stdout --
-- stderr --
-- case semicolon_alone_at_rule_level --
-- prog --
;
-- stderr --
zelk: cmd. line:1: ;
zelk: cmd. line:1: ^ parse error
-- status --
2
-- case newline_after_range_comma --
-- prog --
/a/,
/b/
-- stderr --
zelk: cmd. line:2: /a/,
zelk: cmd. line:2:     ^ unexpected newline
-- status --
2
-- case divide_assign_after_comma --
After a name, "/=" is one token even after a comma.
-- prog --
BEGIN { print a, /=/ }
-- stderr --
zelk: cmd. line:1: BEGIN { print a, /=/ }
zelk: cmd. line:1:                  ^ parse error
-- status --
2
-- case two_multiplications_in_posix_mode --
-- args --
["--posix", "@PROG"]
-- prog --
BEGIN { print 2 ** 3 }
-- stderr --
zelk: cmd. line:1: BEGIN { print 2 ** 3 }
zelk: cmd. line:1:                  ^ parse error
-- status --
2
