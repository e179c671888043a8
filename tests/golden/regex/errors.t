A pattern the compiler rejects ends the run with the compiler's message and the pattern as
written (before escape translation) between slashes.
-- case dynamic_unclosed_bracket --
-- prog --
BEGIN { print "before"; if ("x" ~ "a\\056[") print "no" }
-- stdout --
before
-- stderr --
zelk: cmd. line:1: fatal: Unmatched [ or [^: /a\056[/
-- status --
2
-- case unclosed_group --
-- prog --
BEGIN { p = "(a"; if ("a" ~ p) print "no" }
-- stderr --
zelk: cmd. line:1: fatal: Unmatched ( or \(: /(a/
-- status --
2
-- case bad_range --
-- prog --
BEGIN { if ("a" ~ "[z-a]") print "no" }
-- stderr --
zelk: cmd. line:1: fatal: Invalid range end: /[z-a]/
-- status --
2
