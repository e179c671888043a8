sub and gsub evaluate the subscript or field number of their target once, and store the
result in the target as it stands after the replacement expression ran: that expression may
reassign, delete or move the very element, field or variable being substituted, or run the
same substitution again.
-- case subscript_with_a_side_effect_is_evaluated_once --
-- prog --
BEGIN { i = 1; a[1] = "x"; a[2] = "q"; n = sub(/x/, "y", a[i++]); print n, i, a[1], a[2] }
-- stdout --
1 2 y q
-- case field_number_with_a_side_effect_is_evaluated_once --
-- prog --
{ i = 1; gsub(/x/, "y", $(i++)); print i, $0 }
-- stdin --
x1 x2
-- stdout --
2 y1 x2
-- case replacement_deletes_the_element --
-- prog --
function f() { delete a; return "X" }
BEGIN { a[1] = "a"; sub(/a/, f(), a[1]); print (1 in a), a[1] }
-- stdout --
1 X
-- case replacement_adds_fields --
-- prog --
function f() { $100 = "z"; return "X" }
{ sub(/a/, f(), $1); print NF, $1, $2 }
-- stdin --
a b
-- stdout --
100 X b
-- case replacement_assigns_the_record --
The result goes to field 1 of the record as it is when the substitution stores.
-- prog --
function f() { $0 = "p q"; return "X" }
{ sub(/a/, f(), $1); print; print NF }
-- stdin --
a b
-- stdout --
X q
2
-- case replacement_reassigns_the_variable --
The text substituted is the one the target had when it was read.
-- prog --
function f() { s = "zzz"; return "X" }
BEGIN {
  s = "ab" "c"; sub(/a/, f(), s); print s
  s = "ab" "c"; print gensub(/a/, f(), "g", s), s
}
-- stdout --
Xbc
Xbc zzz
-- case replacement_runs_the_same_substitution --
-- prog --
function f() { if (d++ < 2) { u = "aaa"; gsub(/a/, f(), u); return u } return "X" }
BEGIN { t = "a-a"; gsub(/a/, f(), t); print t, d }
-- stdout --
XXXXXXXXX-XXXXXXXXX 3
-- case replacement_turns_on_case_folding --
The matches are those of the pattern as it is after the replacement ran.
-- prog --
function f() { IGNORECASE = 1; return "X" }
BEGIN { t = "aAa"; n = gsub(/a/, f(), t); print n, t }
-- stdout --
3 XXX
-- case no_match_leaves_a_field_target_unassigned --
-- prog --
{ OFS = "-"; n = sub(/zzz/, "y", $1); print n, $0; n = sub(/b/, "B", $2); print n, $0 }
-- stdin --
a b c
-- stdout --
0-a b c
1-a-B-c
