Records and fields of megabytes: the reader's carry-over area grows to hold a record that
spans many reads, with a single-character and with a regexp RS, and getline into a variable
takes a whole long line. Lengths and field counts must come out exact.
-- prog --
BEGIN {
  s = "x"
  while (length(s) < 2097152) s = s s
  printf "%s %s\n%s:%s\n", s, s, s, s > "big"
  printf "%syyy%sy", s, s > "sep"
  close("big")
  close("sep")
}
FILENAME == "big" { print FILENAME, FNR, length($0), NF, length($1), length($2) }
FILENAME == "sep" { print FILENAME, FNR, length($0), NF, length(RT) }
END {
  RS = "\n"
  while ((getline line < "big") > 0) print "getline", length(line)
}
-- operands --
["big", "RS=y+", "sep"]
-- stdout --
big 1 4194305 2 2097152 2097152
big 2 4194305 1 4194305 0
sep 1 2097152 1 3
sep 2 2097152 1 1
getline 4194305
getline 4194305
