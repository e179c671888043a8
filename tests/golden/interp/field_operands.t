A field read as an operand keeps the text it had then, when a later operand of the same
expression assigns $0, a field or NF: in concatenation, comparison, matching, assignment,
function arguments and returned values.
-- stdin --
a b c
-- case concatenation_across_record_assignment --
-- prog --
{ $2 = "x"; $0 = $0; y = $1 ($0 = "new") $1; print y }
-- stdout --
anewnew
-- case concatenation_across_field_and_nf_assignment --
-- prog --
{ x = $1 ($1 = "q") $1; print x; $0 = "a b c"; print $3 (NF = 1) $3 "|" $0 }
-- stdout --
aqq
c1|a
-- case two_operand_forms --
-- prog --
{ print $1 ($0 = "new"); $0 = "a b c"; print ($1 == ($0 = "z")); $0 = "a b c"; print ($1 ~ ($0 = "z")) }
-- stdout --
anew
0
0
-- case assigned_value_taken_before_the_target --
-- prog --
{ $(($0 = "p q r") ? 3 : 3) = $1; print }
-- stdout --
p q a
-- case function_argument_and_result --
-- prog --
function f(p, q) { x = $1; return p q }
function g() { return $1 }
{ print f($1, $0 = "new"); $0 = "a b c"; y = g() ($0 = "new") $1; print y }
-- stdout --
anew
anewnew
