Actions that count or sum into a plain number: the result, the fields they read, and the
position a later message shows.
-- case counting_and_summing_actions --
Fields read by a sum keep their text and their numeric-string standing; a variable holding
a string, and a field beyond NF, take the general path.
-- prog --
BEGIN { p = 1; u = "10" }
{ s += $3 }
{ d -= $1 }
{ p *= $2 }
{ n++ }
{ --m }
{ w += NF }
{ t += $9 }
{ u += $1 }
{ print $3, ($3 < 10) }
END { print s, d, p, n, m, w, t, u }
-- stdin --
1 2 1.50
 3 1e1  -0.5e1 
abc 4 7abc
-- stdout --
1.50 1
-0.5e1 1
7abc 0
3.5 -4 80 3 -3 9 0 14
-- case position_after_an_action_in_place --
The reader's message after the last record names the line of the last action that ran.
-- file f --
a
-- prog --
{ x = "a"; x += 1 }
NR > 5 { n-- }
{ n++ }

-- operands --
["f", "missing"]
-- stderr --
zelk: cmd. line:3: (FILENAME=f FNR=1) fatal: cannot open file `missing' for reading (No such file or directory)
-- status --
2
-- case position_after_a_general_action --
-- file f --
a
-- prog --
{ n++ }
{ m = "s" }
{ m++ }
-- operands --
["f", "missing"]
-- stderr --
zelk: cmd. line:3: (FILENAME=f FNR=1) fatal: cannot open file `missing' for reading (No such file or directory)
-- status --
2
-- case counting_actions_on_other_targets --
Elements, fields and NF take the general forms, with their hooks.
-- prog --
{ a[$1] += $2 }
{ c[$1]++ }
{ $2 *= 10 }
{ NF-- }
{ print }
END { print a["x"], a["y"], c["x"], c["y"], NR }
-- stdin --
x 1 p
y 2 q
x 3 r
-- stdout --
x 10
y 20
x 30
4 2 2 1 3
-- case a_program_of_one_counting_rule --
A lone counting rule with a pattern that calls a function: `next` and `exit` in it leave the
rule, a string counter takes the general step, and a message after the last record names the
action's line.
-- file f --
a
skip
b
stop
c
-- prog --
function f() { if ($1 == "stop") exit 3; if ($1 == "skip") next; return 1 }
f() {
  n--
}
END { print n; print NR }
-- args --
["-v", "n=x", "@PROG", "f"]
-- stdout --
-2
4
-- status --
3
-- case a_lone_counting_rule_names_its_line --
-- file f --
a
-- prog --

{ ++n }
-- operands --
["f", "missing"]
-- stderr --
zelk: cmd. line:2: (FILENAME=f FNR=1) fatal: cannot open file `missing' for reading (No such file or directory)
-- status --
2
