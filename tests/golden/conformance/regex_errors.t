A pattern the compiler refuses ends the run with the compiler's message and the pattern between
slashes: a constant at parse time, a dynamic one where it is first used, with the input
position once a record has been read. A single-character FS or RS is never a pattern.
-- case character_class_name --
-- prog --
BEGIN { print ("a" ~ /[[:foo:]]/) }
-- stderr --
zelk: cmd. line:1: fatal: Invalid character class name: /[[:foo:]]/
-- status --
2
-- case back_reference_above_the_groups --
\1 to \7 are octal escapes in awk text; \9 reaches the compiler as a back-reference.
-- prog --
BEGIN { print ("a" ~ /(a)\9/) }
-- stderr --
zelk: cmd. line:1: fatal: Invalid back reference: /(a)\9/
-- status --
2
-- case trailing_backslash_in_a_dynamic_pattern --
-- prog --
BEGIN { print "first"; r = "a\\"; print ("a" ~ r) }
-- stdout --
first
-- stderr --
zelk: cmd. line:1: fatal: Trailing backslash: /a\/
-- status --
2
-- case interval_errors_with_backslash_braces --
-- args --
["--traditional", "--re-interval", "BEGIN { print (\"a\" ~ /a\\{2,1\\}/) }"]
-- stderr --
zelk: cmd. line:1: fatal: Invalid content of \{\}: /a\{2,1\}/
-- status --
2
-- case unclosed_backslash_brace --
-- args --
["--traditional", "--re-interval", "BEGIN { print (\"a\" ~ /a\\{2/) }"]
-- stderr --
zelk: cmd. line:1: fatal: Unmatched \{: /a\{2/
-- status --
2
-- case bad_plain_braces_are_literal --
-- args --
["--re-interval", "BEGIN { print (\"a{1\" ~ /^a{1$/), (\"a{2,1}\" ~ /^a{2,1}$/), (\"a{,3}\" ~ /^a{,3}$/), (\"aa\" ~ /^a{2,}$/) }"]
-- stdout --
1 1 1 1
-- case split_separator_after_input --
-- prog --
{ n = split($0, a, "(x|") }
-- stdin --
x
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=1) fatal: Unmatched ( or \(: /(x|/
-- status --
2
-- case substitution_pattern_after_input --
-- prog --
NR == 2 { sub("[[:bad:]]", "y") }
-- stdin --
x
y
-- stderr --
zelk: cmd. line:1: (FILENAME=- FNR=2) fatal: Invalid character class name: /[[:bad:]]/
-- status --
2
-- case single_characters_are_literal_separators --
-- args --
["-F", "[", "-v", "RS=(", "{ print NF \":\" $2 }"]
-- stdin noeol --
a[b(c
-- stdout --
2:b
1:
-- case separators_from_the_command_line --
A separator from -v or -F is compiled while the options are read, before any program position.
-- args --
["-v", "FS=[a", "BEGIN { print \"no\" }"]
-- stderr --
zelk: fatal: Unmatched [ or [^: /[a/
-- status --
2
-- case record_separator_from_an_operand --
-- args --
["{ print }", "RS=[[:nope:]]x", "-"]
-- stdin --
x
-- stderr --
zelk: fatal: Invalid character class name: /[[:nope:]]x/
-- status --
2
