Function definitions and calls as the parse enters them.
-- case parameter_hides_global --
-- prog --
function f(x) { x = 1 } BEGIN { x = 2; f(); print x }
-- stdout --
2
-- case parameter_named_like_function --
-- prog --
function f(f) { return f * 2 } BEGIN { print f(21) }
-- stdout --
42
-- case variable_before_definition --
The definition is entered once the token after its closing brace has been read.
-- prog --
BEGIN { f = 1 } function f() { }
-- stderr --
zelk: cmd. line:2: fatal: function name `f' previously defined
-- status --
2
-- case special_variable_name --
-- prog --
function NR() { }
-- stderr --
zelk: cmd. line:2: fatal: function name `NR' previously defined
-- status --
2
-- case defined_twice --
-- prog --
function f() { }
function f(a) { }
-- stderr --
zelk: cmd. line:3: fatal: function name `f' previously defined
-- status --
2
-- case regexp_constant_argument --
Given without --lint too.
-- prog --
function f(a, b) { return a + b } BEGIN { print f(1, /x/) }
-- stdout --
1
-- stderr --
zelk: cmd. line:1: warning: regexp constant for parameter #2 yields boolean value
-- case use_lint --
-- args --
["--lint", "@PROG"]
-- prog --
function h() { }
BEGIN { exit; g() }
-- stderr --
zelk: cmd. line:3: warning: function `g' called but never defined
zelk: cmd. line:3: warning: function `h' defined but never called
-- case call_with_blank_is_not_a_call --
-- prog --
function f(a) { return a } BEGIN { x = f (1) }
-- stderr --
zelk: cmd. line:1: fatal: function `f' called with space between name and (,
or used in other expression context
-- status --
2
-- case empty_body_returns --
-- prog --
function f(a) { } BEGIN { x = f(1); print length(x) }
-- stdout --
0
-- case semicolon_and_newline_after_body --
-- prog --
function f() { return 1 };
function g() { };
BEGIN { print f() g() }
-- stdout --
1
