Records longer than one read, and separators that straddle the boundary between two reads,
come out whole, from files, from pipes and with every RS mode. The inputs are written by
the program itself: a file of more than 5120 bytes is read 5120 bytes at a time.
-- prog --
BEGIN {
  for (i = 0; i < 5118; i++) printf "x" > "big"
  printf "ABAB" > "big"
  for (i = 0; i < 10; i++) printf "y" > "big"
  printf "AB" > "big"
  for (i = 0; i < 20000; i++) printf "z" > "big"
  printf "ABABAB\n\n\nlast\n" > "big"
  close("big")
}
-- case regexp_separator_across_reads --
-- args --
["-v", "RS=(AB)+", "--source", "@PROG", "--source", "{ print NR, length($0), RT }", "big"]
-- stdout --
1 5118 ABAB
2 10 AB
3 20000 ABABAB
4 8 
-- case single_byte_separator_from_a_pipe --
-- args --
["-v", "RS=B", "--source", "@PROG", "--source", "END { while ((\"cat big\" | getline r) > 0) { n++; if (n <= 3 || length(r) > 100 || RT == \"\") print n, length(r), RT } }"]
-- stdout --
1 5119 B
2 1 B
3 11 B
4 20001 B
7 8 
-- case newline_records --
-- args --
["--source", "@PROG", "--source", "{ print NR, length($0) }", "big"]
-- stdout --
1 25140
2 0
3 0
4 4
-- case paragraph_records --
-- args --
["-v", "RS=", "--source", "@PROG", "--source", "{ print NR, length($0), length(RT) }", "big"]
-- stdout --
1 25140 3
2 4 0
-- case separator_split_between_two_writes_of_a_pipe --
The command writes the separator in two parts with a pause between them, so that the reader
sees the first part at the end of what it has: it must wait for more before it decides.
-- args --
["-v", "RS=;+", "BEGIN { c = \"printf 'a;'; sleep 0.3; printf ';b'\"; while ((c | getline r) > 0) print r, RT; close(c); RS = \"\"; c = \"printf 'p\\\\n'; sleep 0.3; printf '\\\\nq\\\\n'\"; while ((c | getline r) > 0) print r, length(RT) }"]
-- stdout --
a ;;
b 
p 2
q 0
