printf and sprintf end to end: conversions, abandoned specifications, * widths, NUL bytes in
formats, the caret report for missing arguments, and the lint and POSIX rules for l, L, h.
-- case conversions --
-- prog --
BEGIN {
  printf "%5.3d|%-5d|%05d|%+d|% d|%x|%X|%#o|%u|%c|%c|%.2s|%5s|%e|%g\n", 7, 7, -42, 5, 5, 255, 255, 8, -1, 65, "hello", "abc", "ab", 1234.5, 0.0001
  printf "%d %d %s %d\n", "3abc", 3000000000, 1e6, 1e10
  printf "%d%%|%5%|%z|%*d|%.*f|%5.3.2d\n", 50, 4, 7, 2, 3.14159
  s = sprintf("%c%c%c", 72, 105, 321); print s, length(s)
  print sprintf("no conversions")
  printf "plain\n"
}
-- stdout --
00007|7    |-0042|+5| 5|ff|FF|010|4294967295|A|h|ab|   ab|1.234500e+03|0.0001
3 3000000000 1000000 1e+10
50%|%|%z|   7|3.14|%5.3.2d
HiA 3
no conversions
plain
-- case arguments_are_evaluated_once_in_order --
-- prog --
BEGIN { i = 1; printf "%d %*d %s\n", i++, i++, i++, i; print i }
-- stdout --
1  3 4
4
-- case nul_bytes_in_the_format --
-- prog --
BEGIN { printf "a\0%d\n", 5 | "od -An -c"; close("od -An -c"); printf "%c", "" | "od -An -c" }
-- stdout --
   a  \0   5  \n
  \0
-- case too_few_arguments --
The caret line points under the format where the arguments ran out.
-- prog --
BEGIN { printf "ok\n"; printf "%d and %d\n", 1 }
-- stdout --
ok
-- stderr --
zelk: cmd. line:1: fatal: not enough arguments to satisfy format string
	`%d and %d
'
	       ^ ran out for this one
-- status --
2
-- case lint_warnings --
-- args --
["--lint", "BEGIN { printf \"%d\\n\", 1, 2; printf \"abc%5\"; printf \"%ld %ld\\n\", 3, 4 }"]
-- stdout --
1
abc%53 4
-- stderr --
zelk: cmd. line:1: warning: too many arguments supplied for format string
zelk: cmd. line:1: warning: printf format specifier does not have control letter
zelk: cmd. line:1: warning: `l' is meaningless in awk formats; ignored
-- case posix_refuses_size_letters --
-- args --
["--posix", "BEGIN { printf \"%hd\\n\", 3 }"]
-- stderr --
zelk: cmd. line:1: fatal: 'h' is not permitted in POSIX awk formats
-- status --
2
-- case long_results --
A %f of 1e300 is over 300 characters; a long string goes through whole.
-- prog --
BEGIN {
  s = sprintf("%f", 1e300); print length(s), substr(s, 1, 20), substr(s, length(s) - 6)
  t = sprintf("%5000s|", "x"); print length(t), substr(t, 4998)
  u = sprintf("%-3000s|%s", "a", "b"); print length(u), substr(u, 1, 2), substr(u, 2999)
}
-- stdout --
308 10000000000000000525 .000000
5001   x|
3002 a    |b
-- case field_as_format_while_the_next_record_is_read --
The format is a field whose text lives in the input buffer; an argument reads the next, long
record into that buffer.
-- prog --
BEGIN {
  s = "b"; while (length(s) < 100000) s = s s
  print "%s:%d" > "in"; print s > "in"; close("in")
  ARGV[1] = "in"; ARGC = 2
}
NR == 1 { printf $0, ((getline x) > 0 ? "read" : "none"), length(x); print "" }
-- stdout --
read:131072
-- case printf_inside_an_argument_of_printf --
A function called for an argument prints on its own while the outer statement has text under
way; each statement's text stays whole, also after an argument ends the rule with next.
-- prog --
function inner() { printf "inner %s\n", "text"; return 5 }
function skip() { printf "skipping\n"; next }
{ printf "a=%d b=%s\n", inner(), "x" }
NR == 1 { printf "never %s\n", skip() }
END { printf "end %d %s\n", NR, sprintf("%s%d", "n", inner()) }
-- stdin --
one
two
-- stdout --
inner text
a=5 b=x
skipping
inner text
a=5 b=x
inner text
end 2 n5
