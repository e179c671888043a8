Range patterns: the end condition is tested only while the range is active, on the record that
started it too; records skipped by an earlier next, taken by getline or left by nextfile are
never tested, so the range stays active over them; each range keeps its own state.
-- case end_is_tested_only_while_active --
-- prog --
/s/, (n++ >= 1) { print NR, $0, n }
END { print "n", n }
-- stdin --
a
s
b
c
s
-- stdout --
2 s 1
3 b 2
5 s 3
n 3
-- case next_before_the_range_hides_its_end --
-- prog --
/end/ && NR < 5 { next }
/start/, /end/ { print NR ": " $0 }
-- stdin --
a
start
b
end
c
end
d
-- stdout --
2: start
3: b
5: c
6: end
-- case getline_in_the_action_skips_tests --
-- prog --
/s/, /e/ { print "in", $0; getline; print "got", $0 }
-- stdin --
s
e
x
e
y
-- stdout --
in s
got e
in x
got e
in y
got y
-- case two_ranges_keep_their_own_state --
-- prog --
$1 == 1, $1 == 3 { print "A" $1 }
$1 == 2, $1 == 4 { print "B" $1 }
$1 == 2, $1 == 2 { print "C" $1 }
-- stdin --
1
2
3
4
5
-- stdout --
A1
A2
B2
C2
A3
B3
B4
-- case nextfile_leaves_the_range_active --
The end condition FNR == 1 is met by the first record of the next file.
-- prog --
/start/, FNR == 1 { print FILENAME, FNR, $0; if ($0 == "b") nextfile }
-- operands --
f1
f2
f3
-- file f1 --
a
start
b
c
-- file f2 --
d
e
-- file f3 --
start
g
-- stdout --
f1 2 start
f1 3 b
f2 1 d
f3 1 start
