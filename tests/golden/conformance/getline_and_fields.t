getline while fields of the current record are assigned: getline into a variable leaves the
record and its pending changes alone, even when it reads the main input into the buffer that
holds the record; plain getline replaces the record; getline into a field or into NF goes
through that target's hook; the target expression is evaluated after the read.
-- stdin --
a b c
d e
f
-- case variable_target_keeps_pending_field_changes --
-- prog --
NR == 1 { $2 = "X"; getline line; print; print line, NR, FNR, NF; exit }
-- stdout --
a X c
d e 2 2 3
-- case variable_target_keeps_a_lowered_nf --
-- prog --
NR == 1 { NF = 2; getline line; print; print NF; $5 = "e"; print; exit }
-- stdout --
a b
2
a b   e
-- case plain_getline_replaces_the_changed_record --
-- prog --
NR == 1 { $2 = "X"; getline; print; print NF, NR; exit }
-- stdout --
d e
2 2
-- case field_target_marks_the_record_for_rebuilding --
-- prog --
NR == 1 { OFS = "-"; $1 = $1; getline $3; print; print NF, NR; exit }
-- stdout --
a-b-d e
3-2
-- case field_number_evaluated_after_the_read --
-- prog --
NR == 1 { getline $(NF + 2); print; print NF; getline a[$1]; print a["a"]; exit }
-- stdout --
a b c  d e
5
f
-- case nf_target --
-- prog --
NR == 1 { getline NF; print NF; print "[" $0 "]"; exit }
-- stdout --
0
[]
-- case other_inputs_leave_the_record_alone --
Reading the same file again, or a command, into a variable touches neither the record nor NR.
-- prog --
NR == 1 { $2 = "X"; while ((getline l < FILENAME) > 0) n++; "echo p q" | getline c; print n, c; print; print NR }
-- operands --
in
-- file in --
a b c
d e
-- stdout --
2 p q
a X c
1
-- case command_into_the_record --
-- prog --
NR == 1 { $3 = "Z"; "echo p q" | getline; print; print $2, NF, NR; exit }
-- stdout --
p q
q 2 1
-- case file_into_the_record_after_sub --
-- prog --
NR == 1 { sub(/a/, "A"); getline l; print; print l; $2 = "X"; getline < "other"; print; print NF, NR, FNR; exit }
-- file other --
o1 o2 o3 o4
-- stdout --
A b c
d e
o1 o2 o3 o4
4 2 2
-- case field_copies_survive_the_next_record --
-- prog --
{ x = $1; y = $0; getline; print x, y, $1 }
-- stdout --
a a b c d
f f f
-- case variable_target_reads_past_the_file_holding_the_record --
getline into a variable refills the buffer many times and moves on to the next file; the
record, with its pending change, outlives the buffer and the file it was read from.
-- args --
["--source", "BEGIN { for (i = 0; i < 3000; i++) { print \"line\", i, \"xxxxxxxxxxxxxxxxxxxx\" > \"f1\"; print \"more\", i > \"f2\" }; close(\"f1\"); close(\"f2\") }", "--source", "NR == 1 { $3 = \"Z\"; while ((getline line) > 0) n++; print; print n, NR, FNR, FILENAME, line }", "f1", "f2"]
-- stdout --
line 0 Z
5999 6000 3000 f2 more 2999
