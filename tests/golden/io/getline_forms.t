Every getline form: which ones count NR and FNR, what they set, their results at end of
input and on errors, and that an input that ended stays ended until it is closed.
-- file f --
first line
second
-- case plain_getline_counts_records --
-- prog --
{ print NR, FNR, $0; r = getline; print r, NR, FNR, $0 }
-- stdin --
1
2
3
-- stdout --
1 1 1
1 2 2 2
3 3 3
0 3 3 3
-- case getline_var_keeps_the_record --
-- prog --
{ r = getline x; print r, NR, $0, $1, NF, x }
-- stdin --
a b
c
d e f
-- stdout --
1 2 a b a 2 c
0 3 d e f d 3 c
-- case file_forms_do_not_count --
-- prog --
BEGIN {
  while ((getline line < "f") > 0) n++
  print n, NR, FNR, line
  print (getline line < "f"), (getline line < "f")
  print close("f")
  print (getline < "f"), $2, NF, NR
}
-- stdout --
2 0 0 second
0 0
0
1 line 2 0
-- case command_forms --
-- prog --
BEGIN {
  cmd = "echo a; echo b c"
  while ((cmd | getline x) > 0) print "x=" x
  print NR
  cmd | getline
  print close(cmd), NR
  "echo 1e3" | getline y
  print (y == 1000)
}
-- stdout --
x=a
x=b c
0
0 0
1
-- case command_status_after_end_of_output --
-- prog --
BEGIN {
  cmd = "echo hi; exit 3"
  while ((cmd | getline line) > 0) print line
  print (cmd | getline line)
  print close(cmd)
}
-- stdout --
hi
0
3
-- case missing_file --
-- prog --
BEGIN { r = (getline x < "nosuch"); print r, ERRNO; print (getline < "nosuch") }
-- stdout --
-1 No such file or directory
-1
-- case directory_is_fatal --
-- prog --
BEGIN { getline x < "." }
-- stderr regex --
zelk: cmd\. line:1: fatal: file `\.' is a directory
-- status --
2
-- case getline_into_fields_and_elements --
-- prog --
BEGIN { getline $2 < "f"; print NF, $0; getline a["k"] < "f"; print a["k"] }
-- stdout --
2  first line
second
-- case main_loop_after_getline_exhausted_input --
A getline that reads to the end inside a rule leaves the main loop nothing to read.
-- prog --
{ while ((getline) > 0) n++; print "last", $0, n } END { print NR }
-- stdin --
1
2
3
-- stdout --
last 3 2
3
-- case getline_moves_to_next_file --
-- file g --
g1
-- prog --
{ print FILENAME, $0; while ((getline) > 0) print "got", FILENAME, FNR, $0 } END { print NR }
-- operands --
["f", "g"]
-- stdout --
f first line
got f 2 second
got g 1 g1
3
-- case getline_var_reuses_and_follows_rs --
A variable read into again holds each record whole (longer and shorter than the one before,
a number-looking one compares as a number), a copy keeps the earlier text, and an RS changed
while a file is read by getline applies from the next record of that file.
-- file g --
a much longer line than the next
10
 3x
c;d
e;ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
-- prog --
BEGIN {
  while ((getline line < "g") > 0) {
    n++; if (n == 1) keep = line
    printf "[%s] %d %d\n", line, line == 10, length(line)
    if (n == 3) RS = ";"
  }
  print keep
}
-- stdout --
[a much longer line than the next] 0 32
[10] 1 2
[ 3x] 0 3
[c] 0 1
[d
e] 0 3
[ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
] 0 79
a much longer line than the next
