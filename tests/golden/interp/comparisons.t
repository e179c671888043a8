Comparisons of numbers, strings and input that looks numeric, and truth values.
-- case compare --
-- prog --
{ print ($2 == "b"), ("10" < 9), ($1 < 9), ($1 == 10), (x == 0), (x == ""), ($3 < $4), ("a" < "b") }
-- stdin --
10 b 9 10
-- stdout --
1 1 0 1 1 1 1 1
-- case command_line_values_compare_as_numbers --
-- args --
["-v", "n=10", "@PROG"]
-- prog --
BEGIN { print (n < 9), (n == "10"), (n == 10.0) }
-- stdout --
0 1 1
-- case truth_of_fields_and_constants --
-- prog --
{ print ($1 ? "t" : "f") ($2 ? "t" : "f") ($3 ? "t" : "f") ("0" ? "t" : "f") (0 ? "t" : "f") (u ? "t" : "f") }
-- stdin --
0 a 0.0e1
-- stdout --
ftftff
-- case field_with_spaces_is_false --
-- args --
["-F", ":", "@PROG"]
-- prog --
{ print ($1 ? "t" : "f") }
-- stdin --
 0 
-- stdout --
f
-- case ignorecase_folds_comparisons --
-- prog --
BEGIN { IGNORECASE = 1; print ("ABC" == "abc"), ("ABC" ~ /abc/), ("b" < "A"); IGNORECASE = 0; print ("ABC" == "abc") }
-- stdout --
1 1 0
0
