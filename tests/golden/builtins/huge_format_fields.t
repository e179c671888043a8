Floating conversions with precisions and widths near the 32-bit limit cost no more than their
text, and a text longer than any conversion can give is refused at once.
-- case g_prints_the_exact_value_at_any_precision --
-- prog --
BEGIN { printf "%.*g|%.2147483647G|%.3000g|%.2147483647d\n", 2147483647, 1/3, 1e-5, -0.1, 1e10 }
-- stdout --
0.333333333333333314829616256247390992939472198486328125|1.0000000000000000818030539140313095458623138256371021270751953125E-05|-0.1000000000000000055511151231257827021181583404541015625|10000000000
-- case a_text_longer_than_a_conversion_can_give_is_fatal --
-- prog --
BEGIN { printf "%.99999999999f\n", 1 }
-- stderr --
zelk: cmd. line:1: fatal: format_tree: obuf: can't allocate memory (Value too large for defined data type)
-- status --
2
-- case the_limit_counts_the_exponent --
"1." and 2147483642 digits and "e+00" are one byte more than the largest conversion.
-- prog --
BEGIN { printf "%.2147483642e\n", 1 }
-- stderr --
zelk: cmd. line:1: fatal: format_tree: obuf: can't allocate memory (Value too large for defined data type)
-- status --
2
-- case g_with_hash_keeps_its_zeros --
-- prog --
BEGIN { printf "%#.2147483647g\n", 1 }
-- stderr --
zelk: cmd. line:1: fatal: format_tree: obuf: can't allocate memory (Value too large for defined data type)
-- status --
2
-- case width_and_precision_both_huge --
-- prog --
BEGIN { printf "%-2147483647.2147483647f\n", 1 }
-- stderr --
zelk: cmd. line:1: fatal: format_tree: obuf: can't allocate memory (Value too large for defined data type)
-- status --
2
-- case a_format_read_from_data --
-- prog --
{ x = sprintf($0, 1) }
-- stdin --
%.2147483648f
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) fatal: format_tree: obuf: can't allocate memory (Value too large for defined data type)
-- status --
2
-- case convfmt_g_prints_the_exact_value_at_any_precision --
A number turned into a string through CONVFMT is bounded the same way.
-- prog --
BEGIN { CONVFMT = "%.2147483647g"; x = (1/3) ""; CONVFMT = "%.3000G"; print x "|" (2/3) "|" 1e-5 "" }
-- stdout --
0.333333333333333314829616256247390992939472198486328125|0.66666666666666662965923251249478198587894439697265625|1.0000000000000000818030539140313095458623138256371021270751953125E-05
-- case convfmt_text_longer_than_a_conversion_can_give_is_fatal --
"0." and 2147483646 digits are one byte more than the largest conversion.
-- prog --
BEGIN { CONVFMT = "%.2147483646f"; x = (1/3) ""; print "not reached" }
-- stderr --
zelk: cmd. line:1: fatal: format_number: buf: can't allocate memory (Value too large for defined data type)
-- status --
2
