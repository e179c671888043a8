Program sources: command-line texts and program files in command-line order, each
counted from line 1; files run straight into the next source.
-- case file_then_text --
-- args --
["-f", "a.awk", "--source", "BEGIN { print \"text\", x }"]
-- file a.awk --
BEGIN { print "file"; x = 1 }
-- stdout --
file
text 1
-- case text_without_newline_ends_statement --
-- args --
["--source", "BEGIN { x = 1 }", "--source", "BEGIN { print x + 1 }"]
-- stdout --
2
-- case lines_restart_per_source --
-- args --
["--source", "BEGIN {\n x = 1\n}", "-f", "b.awk"]
-- file b.awk --
BEGIN {
  y = 1 +* 2
}
-- stderr --
zelk: b.awk:2:   y = 1 +* 2
zelk: b.awk:2:          ^ parse error
-- status --
2
-- case files_run_into_each_other --
The first file ends in "x = 1" with no newline: the two files read as "x = 1y = 2".
-- args --
["-f", "one.awk", "-f", "two.awk"]
-- file one.awk noeol --
BEGIN { x = 1
-- file two.awk --
y = 2 }
-- stderr --
zelk: two.awk:1: y = 2 }
zelk: two.awk:1:   ^ parse error
-- status --
2
-- case token_across_sources --
-- args --
["-f", "one.awk", "-f", "two.awk"]
-- file one.awk noeol --
BEGIN { pri
-- file two.awk --
nt "joined" }
-- stdout --
joined
-- case empty_sources_skipped --
-- args --
["--lint", "-f", "empty.awk", "--source", "BEGIN { print \"ran\" }"]
-- file empty.awk noeol --
-- stdout --
ran
-- stderr --
zelk: warning: source file `empty.awk' is empty
-- case program_from_standard_input --
-- args --
["-f", "-"]
-- stdin --
BEGIN { print "from stdin" }
-- stdout --
from stdin
-- case empty_standard_input --
A pipe has no size: it is empty only because it delivers nothing.
-- args --
["--lint", "-f", "-"]
-- stderr --
zelk: warning: source file `-' is empty
zelk: warning: source file does not end in newline
zelk: warning: no program
-- case missing_program_file --
-- args --
["-f", "nope.awk"]
-- stderr --
zelk: fatal: can't open source file "nope.awk" for reading (No such file or directory)
-- status --
2
-- case extproc_lines_ignored --
-- args --
["-f", "p.awk"]
-- file p.awk --
extproc zelk.exe
BEGIN { print "one" }
extproc anything at all +* )
BEGIN { print "two" }
-- stdout --
one
two
-- case long_token_across_reads --
A string longer than one read of the program file.
-- args --
["-f", "p.awk"]
-- file p.awk --
BEGIN { x = "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"; print length(x) }
-- stdout --
5300
-- case error_after_long_line --
-- args --
["-f", "p.awk"]
-- file p.awk --
BEGIN { x = "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq"
  y = 1 +* 2 }
-- stderr --
zelk: p.awk:2:   y = 1 +* 2 }
zelk: p.awk:2:          ^ parse error
-- status --
2
-- case program_file_found_along_awkpath --
-- args --
["-f", "p.awk", "-f", "q.awk"]
-- env --
{"AWKPATH": "nowhere:lib"}
-- file lib/p.awk --
BEGIN { print "from lib" }
-- file q.awk --
BEGIN { print "from cwd" }
-- stdout --
from lib
from cwd
-- case tokens_across_many_reads --
Tokens fall on every offset of the read boundaries of a long program file.
-- args --
["-f", "p.awk"]
-- file p.awk --
BEGIN {
  n += 12345; s = s "ab"  # 0
  n += 12345; s = s "ab"  # 1
  n += 12345; s = s "ab"  # 2
  n += 12345; s = s "ab"  # 3
  n += 12345; s = s "ab"  # 4
  n += 12345; s = s "ab"  # 5
  n += 12345; s = s "ab"  # 6
  n += 12345; s = s "ab"  # 7
  n += 12345; s = s "ab"  # 8
  n += 12345; s = s "ab"  # 9
  n += 12345; s = s "ab"  # 10
  n += 12345; s = s "ab"  # 11
  n += 12345; s = s "ab"  # 12
  n += 12345; s = s "ab"  # 13
  n += 12345; s = s "ab"  # 14
  n += 12345; s = s "ab"  # 15
  n += 12345; s = s "ab"  # 16
  n += 12345; s = s "ab"  # 17
  n += 12345; s = s "ab"  # 18
  n += 12345; s = s "ab"  # 19
  n += 12345; s = s "ab"  # 20
  n += 12345; s = s "ab"  # 21
  n += 12345; s = s "ab"  # 22
  n += 12345; s = s "ab"  # 23
  n += 12345; s = s "ab"  # 24
  n += 12345; s = s "ab"  # 25
  n += 12345; s = s "ab"  # 26
  n += 12345; s = s "ab"  # 27
  n += 12345; s = s "ab"  # 28
  n += 12345; s = s "ab"  # 29
  n += 12345; s = s "ab"  # 30
  n += 12345; s = s "ab"  # 31
  n += 12345; s = s "ab"  # 32
  n += 12345; s = s "ab"  # 33
  n += 12345; s = s "ab"  # 34
  n += 12345; s = s "ab"  # 35
  n += 12345; s = s "ab"  # 36
  n += 12345; s = s "ab"  # 37
  n += 12345; s = s "ab"  # 38
  n += 12345; s = s "ab"  # 39
  n += 12345; s = s "ab"  # 40
  n += 12345; s = s "ab"  # 41
  n += 12345; s = s "ab"  # 42
  n += 12345; s = s "ab"  # 43
  n += 12345; s = s "ab"  # 44
  n += 12345; s = s "ab"  # 45
  n += 12345; s = s "ab"  # 46
  n += 12345; s = s "ab"  # 47
  n += 12345; s = s "ab"  # 48
  n += 12345; s = s "ab"  # 49
  n += 12345; s = s "ab"  # 50
  n += 12345; s = s "ab"  # 51
  n += 12345; s = s "ab"  # 52
  n += 12345; s = s "ab"  # 53
  n += 12345; s = s "ab"  # 54
  n += 12345; s = s "ab"  # 55
  n += 12345; s = s "ab"  # 56
  n += 12345; s = s "ab"  # 57
  n += 12345; s = s "ab"  # 58
  n += 12345; s = s "ab"  # 59
  n += 12345; s = s "ab"  # 60
  n += 12345; s = s "ab"  # 61
  n += 12345; s = s "ab"  # 62
  n += 12345; s = s "ab"  # 63
  n += 12345; s = s "ab"  # 64
  n += 12345; s = s "ab"  # 65
  n += 12345; s = s "ab"  # 66
  n += 12345; s = s "ab"  # 67
  n += 12345; s = s "ab"  # 68
  n += 12345; s = s "ab"  # 69
  n += 12345; s = s "ab"  # 70
  n += 12345; s = s "ab"  # 71
  n += 12345; s = s "ab"  # 72
  n += 12345; s = s "ab"  # 73
  n += 12345; s = s "ab"  # 74
  n += 12345; s = s "ab"  # 75
  n += 12345; s = s "ab"  # 76
  n += 12345; s = s "ab"  # 77
  n += 12345; s = s "ab"  # 78
  n += 12345; s = s "ab"  # 79
  n += 12345; s = s "ab"  # 80
  n += 12345; s = s "ab"  # 81
  n += 12345; s = s "ab"  # 82
  n += 12345; s = s "ab"  # 83
  n += 12345; s = s "ab"  # 84
  n += 12345; s = s "ab"  # 85
  n += 12345; s = s "ab"  # 86
  n += 12345; s = s "ab"  # 87
  n += 12345; s = s "ab"  # 88
  n += 12345; s = s "ab"  # 89
  n += 12345; s = s "ab"  # 90
  n += 12345; s = s "ab"  # 91
  n += 12345; s = s "ab"  # 92
  n += 12345; s = s "ab"  # 93
  n += 12345; s = s "ab"  # 94
  n += 12345; s = s "ab"  # 95
  n += 12345; s = s "ab"  # 96
  n += 12345; s = s "ab"  # 97
  n += 12345; s = s "ab"  # 98
  n += 12345; s = s "ab"  # 99
  n += 12345; s = s "ab"  # 100
  n += 12345; s = s "ab"  # 101
  n += 12345; s = s "ab"  # 102
  n += 12345; s = s "ab"  # 103
  n += 12345; s = s "ab"  # 104
  n += 12345; s = s "ab"  # 105
  n += 12345; s = s "ab"  # 106
  n += 12345; s = s "ab"  # 107
  n += 12345; s = s "ab"  # 108
  n += 12345; s = s "ab"  # 109
  n += 12345; s = s "ab"  # 110
  n += 12345; s = s "ab"  # 111
  n += 12345; s = s "ab"  # 112
  n += 12345; s = s "ab"  # 113
  n += 12345; s = s "ab"  # 114
  n += 12345; s = s "ab"  # 115
  n += 12345; s = s "ab"  # 116
  n += 12345; s = s "ab"  # 117
  n += 12345; s = s "ab"  # 118
  n += 12345; s = s "ab"  # 119
  n += 12345; s = s "ab"  # 120
  n += 12345; s = s "ab"  # 121
  n += 12345; s = s "ab"  # 122
  n += 12345; s = s "ab"  # 123
  n += 12345; s = s "ab"  # 124
  n += 12345; s = s "ab"  # 125
  n += 12345; s = s "ab"  # 126
  n += 12345; s = s "ab"  # 127
  n += 12345; s = s "ab"  # 128
  n += 12345; s = s "ab"  # 129
  n += 12345; s = s "ab"  # 130
  n += 12345; s = s "ab"  # 131
  n += 12345; s = s "ab"  # 132
  n += 12345; s = s "ab"  # 133
  n += 12345; s = s "ab"  # 134
  n += 12345; s = s "ab"  # 135
  n += 12345; s = s "ab"  # 136
  n += 12345; s = s "ab"  # 137
  n += 12345; s = s "ab"  # 138
  n += 12345; s = s "ab"  # 139
  n += 12345; s = s "ab"  # 140
  n += 12345; s = s "ab"  # 141
  n += 12345; s = s "ab"  # 142
  n += 12345; s = s "ab"  # 143
  n += 12345; s = s "ab"  # 144
  n += 12345; s = s "ab"  # 145
  n += 12345; s = s "ab"  # 146
  n += 12345; s = s "ab"  # 147
  n += 12345; s = s "ab"  # 148
  n += 12345; s = s "ab"  # 149
  n += 12345; s = s "ab"  # 150
  n += 12345; s = s "ab"  # 151
  n += 12345; s = s "ab"  # 152
  n += 12345; s = s "ab"  # 153
  n += 12345; s = s "ab"  # 154
  n += 12345; s = s "ab"  # 155
  n += 12345; s = s "ab"  # 156
  n += 12345; s = s "ab"  # 157
  n += 12345; s = s "ab"  # 158
  n += 12345; s = s "ab"  # 159
  n += 12345; s = s "ab"  # 160
  n += 12345; s = s "ab"  # 161
  n += 12345; s = s "ab"  # 162
  n += 12345; s = s "ab"  # 163
  n += 12345; s = s "ab"  # 164
  n += 12345; s = s "ab"  # 165
  n += 12345; s = s "ab"  # 166
  n += 12345; s = s "ab"  # 167
  n += 12345; s = s "ab"  # 168
  n += 12345; s = s "ab"  # 169
  n += 12345; s = s "ab"  # 170
  n += 12345; s = s "ab"  # 171
  n += 12345; s = s "ab"  # 172
  n += 12345; s = s "ab"  # 173
  n += 12345; s = s "ab"  # 174
  n += 12345; s = s "ab"  # 175
  n += 12345; s = s "ab"  # 176
  n += 12345; s = s "ab"  # 177
  n += 12345; s = s "ab"  # 178
  n += 12345; s = s "ab"  # 179
  n += 12345; s = s "ab"  # 180
  n += 12345; s = s "ab"  # 181
  n += 12345; s = s "ab"  # 182
  n += 12345; s = s "ab"  # 183
  n += 12345; s = s "ab"  # 184
  n += 12345; s = s "ab"  # 185
  n += 12345; s = s "ab"  # 186
  n += 12345; s = s "ab"  # 187
  n += 12345; s = s "ab"  # 188
  n += 12345; s = s "ab"  # 189
  n += 12345; s = s "ab"  # 190
  n += 12345; s = s "ab"  # 191
  n += 12345; s = s "ab"  # 192
  n += 12345; s = s "ab"  # 193
  n += 12345; s = s "ab"  # 194
  n += 12345; s = s "ab"  # 195
  n += 12345; s = s "ab"  # 196
  n += 12345; s = s "ab"  # 197
  n += 12345; s = s "ab"  # 198
  n += 12345; s = s "ab"  # 199
  n += 12345; s = s "ab"  # 200
  n += 12345; s = s "ab"  # 201
  n += 12345; s = s "ab"  # 202
  n += 12345; s = s "ab"  # 203
  n += 12345; s = s "ab"  # 204
  n += 12345; s = s "ab"  # 205
  n += 12345; s = s "ab"  # 206
  n += 12345; s = s "ab"  # 207
  n += 12345; s = s "ab"  # 208
  n += 12345; s = s "ab"  # 209
  n += 12345; s = s "ab"  # 210
  n += 12345; s = s "ab"  # 211
  n += 12345; s = s "ab"  # 212
  n += 12345; s = s "ab"  # 213
  n += 12345; s = s "ab"  # 214
  n += 12345; s = s "ab"  # 215
  n += 12345; s = s "ab"  # 216
  n += 12345; s = s "ab"  # 217
  n += 12345; s = s "ab"  # 218
  n += 12345; s = s "ab"  # 219
  n += 12345; s = s "ab"  # 220
  n += 12345; s = s "ab"  # 221
  n += 12345; s = s "ab"  # 222
  n += 12345; s = s "ab"  # 223
  n += 12345; s = s "ab"  # 224
  n += 12345; s = s "ab"  # 225
  n += 12345; s = s "ab"  # 226
  n += 12345; s = s "ab"  # 227
  n += 12345; s = s "ab"  # 228
  n += 12345; s = s "ab"  # 229
  n += 12345; s = s "ab"  # 230
  n += 12345; s = s "ab"  # 231
  n += 12345; s = s "ab"  # 232
  n += 12345; s = s "ab"  # 233
  n += 12345; s = s "ab"  # 234
  n += 12345; s = s "ab"  # 235
  n += 12345; s = s "ab"  # 236
  n += 12345; s = s "ab"  # 237
  n += 12345; s = s "ab"  # 238
  n += 12345; s = s "ab"  # 239
  n += 12345; s = s "ab"  # 240
  n += 12345; s = s "ab"  # 241
  n += 12345; s = s "ab"  # 242
  n += 12345; s = s "ab"  # 243
  n += 12345; s = s "ab"  # 244
  n += 12345; s = s "ab"  # 245
  n += 12345; s = s "ab"  # 246
  n += 12345; s = s "ab"  # 247
  n += 12345; s = s "ab"  # 248
  n += 12345; s = s "ab"  # 249
  n += 12345; s = s "ab"  # 250
  n += 12345; s = s "ab"  # 251
  n += 12345; s = s "ab"  # 252
  n += 12345; s = s "ab"  # 253
  n += 12345; s = s "ab"  # 254
  n += 12345; s = s "ab"  # 255
  n += 12345; s = s "ab"  # 256
  n += 12345; s = s "ab"  # 257
  n += 12345; s = s "ab"  # 258
  n += 12345; s = s "ab"  # 259
  n += 12345; s = s "ab"  # 260
  n += 12345; s = s "ab"  # 261
  n += 12345; s = s "ab"  # 262
  n += 12345; s = s "ab"  # 263
  n += 12345; s = s "ab"  # 264
  n += 12345; s = s "ab"  # 265
  n += 12345; s = s "ab"  # 266
  n += 12345; s = s "ab"  # 267
  n += 12345; s = s "ab"  # 268
  n += 12345; s = s "ab"  # 269
  n += 12345; s = s "ab"  # 270
  n += 12345; s = s "ab"  # 271
  n += 12345; s = s "ab"  # 272
  n += 12345; s = s "ab"  # 273
  n += 12345; s = s "ab"  # 274
  n += 12345; s = s "ab"  # 275
  n += 12345; s = s "ab"  # 276
  n += 12345; s = s "ab"  # 277
  n += 12345; s = s "ab"  # 278
  n += 12345; s = s "ab"  # 279
  n += 12345; s = s "ab"  # 280
  n += 12345; s = s "ab"  # 281
  n += 12345; s = s "ab"  # 282
  n += 12345; s = s "ab"  # 283
  n += 12345; s = s "ab"  # 284
  n += 12345; s = s "ab"  # 285
  n += 12345; s = s "ab"  # 286
  n += 12345; s = s "ab"  # 287
  n += 12345; s = s "ab"  # 288
  n += 12345; s = s "ab"  # 289
  n += 12345; s = s "ab"  # 290
  n += 12345; s = s "ab"  # 291
  n += 12345; s = s "ab"  # 292
  n += 12345; s = s "ab"  # 293
  n += 12345; s = s "ab"  # 294
  n += 12345; s = s "ab"  # 295
  n += 12345; s = s "ab"  # 296
  n += 12345; s = s "ab"  # 297
  n += 12345; s = s "ab"  # 298
  n += 12345; s = s "ab"  # 299
  n += 12345; s = s "ab"  # 300
  n += 12345; s = s "ab"  # 301
  n += 12345; s = s "ab"  # 302
  n += 12345; s = s "ab"  # 303
  n += 12345; s = s "ab"  # 304
  n += 12345; s = s "ab"  # 305
  n += 12345; s = s "ab"  # 306
  n += 12345; s = s "ab"  # 307
  n += 12345; s = s "ab"  # 308
  n += 12345; s = s "ab"  # 309
  n += 12345; s = s "ab"  # 310
  n += 12345; s = s "ab"  # 311
  n += 12345; s = s "ab"  # 312
  n += 12345; s = s "ab"  # 313
  n += 12345; s = s "ab"  # 314
  n += 12345; s = s "ab"  # 315
  n += 12345; s = s "ab"  # 316
  n += 12345; s = s "ab"  # 317
  n += 12345; s = s "ab"  # 318
  n += 12345; s = s "ab"  # 319
  n += 12345; s = s "ab"  # 320
  n += 12345; s = s "ab"  # 321
  n += 12345; s = s "ab"  # 322
  n += 12345; s = s "ab"  # 323
  n += 12345; s = s "ab"  # 324
  n += 12345; s = s "ab"  # 325
  n += 12345; s = s "ab"  # 326
  n += 12345; s = s "ab"  # 327
  n += 12345; s = s "ab"  # 328
  n += 12345; s = s "ab"  # 329
  n += 12345; s = s "ab"  # 330
  n += 12345; s = s "ab"  # 331
  n += 12345; s = s "ab"  # 332
  n += 12345; s = s "ab"  # 333
  n += 12345; s = s "ab"  # 334
  n += 12345; s = s "ab"  # 335
  n += 12345; s = s "ab"  # 336
  n += 12345; s = s "ab"  # 337
  n += 12345; s = s "ab"  # 338
  n += 12345; s = s "ab"  # 339
  n += 12345; s = s "ab"  # 340
  n += 12345; s = s "ab"  # 341
  n += 12345; s = s "ab"  # 342
  n += 12345; s = s "ab"  # 343
  n += 12345; s = s "ab"  # 344
  n += 12345; s = s "ab"  # 345
  n += 12345; s = s "ab"  # 346
  n += 12345; s = s "ab"  # 347
  n += 12345; s = s "ab"  # 348
  n += 12345; s = s "ab"  # 349
  n += 12345; s = s "ab"  # 350
  n += 12345; s = s "ab"  # 351
  n += 12345; s = s "ab"  # 352
  n += 12345; s = s "ab"  # 353
  n += 12345; s = s "ab"  # 354
  n += 12345; s = s "ab"  # 355
  n += 12345; s = s "ab"  # 356
  n += 12345; s = s "ab"  # 357
  n += 12345; s = s "ab"  # 358
  n += 12345; s = s "ab"  # 359
  n += 12345; s = s "ab"  # 360
  n += 12345; s = s "ab"  # 361
  n += 12345; s = s "ab"  # 362
  n += 12345; s = s "ab"  # 363
  n += 12345; s = s "ab"  # 364
  n += 12345; s = s "ab"  # 365
  n += 12345; s = s "ab"  # 366
  n += 12345; s = s "ab"  # 367
  n += 12345; s = s "ab"  # 368
  n += 12345; s = s "ab"  # 369
  n += 12345; s = s "ab"  # 370
  n += 12345; s = s "ab"  # 371
  n += 12345; s = s "ab"  # 372
  n += 12345; s = s "ab"  # 373
  n += 12345; s = s "ab"  # 374
  n += 12345; s = s "ab"  # 375
  n += 12345; s = s "ab"  # 376
  n += 12345; s = s "ab"  # 377
  n += 12345; s = s "ab"  # 378
  n += 12345; s = s "ab"  # 379
  n += 12345; s = s "ab"  # 380
  n += 12345; s = s "ab"  # 381
  n += 12345; s = s "ab"  # 382
  n += 12345; s = s "ab"  # 383
  n += 12345; s = s "ab"  # 384
  n += 12345; s = s "ab"  # 385
  n += 12345; s = s "ab"  # 386
  n += 12345; s = s "ab"  # 387
  n += 12345; s = s "ab"  # 388
  n += 12345; s = s "ab"  # 389
  n += 12345; s = s "ab"  # 390
  n += 12345; s = s "ab"  # 391
  n += 12345; s = s "ab"  # 392
  n += 12345; s = s "ab"  # 393
  n += 12345; s = s "ab"  # 394
  n += 12345; s = s "ab"  # 395
  n += 12345; s = s "ab"  # 396
  n += 12345; s = s "ab"  # 397
  n += 12345; s = s "ab"  # 398
  n += 12345; s = s "ab"  # 399
  print n, length(s)
}
-- stdout --
4938000 800
-- case line_count_across_reads --
-- args --
["-f", "p.awk"]
-- file p.awk --
BEGIN {
  n += 12345; s = s "ab"  # 0
  n += 12345; s = s "ab"  # 1
  n += 12345; s = s "ab"  # 2
  n += 12345; s = s "ab"  # 3
  n += 12345; s = s "ab"  # 4
  n += 12345; s = s "ab"  # 5
  n += 12345; s = s "ab"  # 6
  n += 12345; s = s "ab"  # 7
  n += 12345; s = s "ab"  # 8
  n += 12345; s = s "ab"  # 9
  n += 12345; s = s "ab"  # 10
  n += 12345; s = s "ab"  # 11
  n += 12345; s = s "ab"  # 12
  n += 12345; s = s "ab"  # 13
  n += 12345; s = s "ab"  # 14
  n += 12345; s = s "ab"  # 15
  n += 12345; s = s "ab"  # 16
  n += 12345; s = s "ab"  # 17
  n += 12345; s = s "ab"  # 18
  n += 12345; s = s "ab"  # 19
  n += 12345; s = s "ab"  # 20
  n += 12345; s = s "ab"  # 21
  n += 12345; s = s "ab"  # 22
  n += 12345; s = s "ab"  # 23
  n += 12345; s = s "ab"  # 24
  n += 12345; s = s "ab"  # 25
  n += 12345; s = s "ab"  # 26
  n += 12345; s = s "ab"  # 27
  n += 12345; s = s "ab"  # 28
  n += 12345; s = s "ab"  # 29
  n += 12345; s = s "ab"  # 30
  n += 12345; s = s "ab"  # 31
  n += 12345; s = s "ab"  # 32
  n += 12345; s = s "ab"  # 33
  n += 12345; s = s "ab"  # 34
  n += 12345; s = s "ab"  # 35
  n += 12345; s = s "ab"  # 36
  n += 12345; s = s "ab"  # 37
  n += 12345; s = s "ab"  # 38
  n += 12345; s = s "ab"  # 39
  n += 12345; s = s "ab"  # 40
  n += 12345; s = s "ab"  # 41
  n += 12345; s = s "ab"  # 42
  n += 12345; s = s "ab"  # 43
  n += 12345; s = s "ab"  # 44
  n += 12345; s = s "ab"  # 45
  n += 12345; s = s "ab"  # 46
  n += 12345; s = s "ab"  # 47
  n += 12345; s = s "ab"  # 48
  n += 12345; s = s "ab"  # 49
  n += 12345; s = s "ab"  # 50
  n += 12345; s = s "ab"  # 51
  n += 12345; s = s "ab"  # 52
  n += 12345; s = s "ab"  # 53
  n += 12345; s = s "ab"  # 54
  n += 12345; s = s "ab"  # 55
  n += 12345; s = s "ab"  # 56
  n += 12345; s = s "ab"  # 57
  n += 12345; s = s "ab"  # 58
  n += 12345; s = s "ab"  # 59
  n += 12345; s = s "ab"  # 60
  n += 12345; s = s "ab"  # 61
  n += 12345; s = s "ab"  # 62
  n += 12345; s = s "ab"  # 63
  n += 12345; s = s "ab"  # 64
  n += 12345; s = s "ab"  # 65
  n += 12345; s = s "ab"  # 66
  n += 12345; s = s "ab"  # 67
  n += 12345; s = s "ab"  # 68
  n += 12345; s = s "ab"  # 69
  n += 12345; s = s "ab"  # 70
  n += 12345; s = s "ab"  # 71
  n += 12345; s = s "ab"  # 72
  n += 12345; s = s "ab"  # 73
  n += 12345; s = s "ab"  # 74
  n += 12345; s = s "ab"  # 75
  n += 12345; s = s "ab"  # 76
  n += 12345; s = s "ab"  # 77
  n += 12345; s = s "ab"  # 78
  n += 12345; s = s "ab"  # 79
  n += 12345; s = s "ab"  # 80
  n += 12345; s = s "ab"  # 81
  n += 12345; s = s "ab"  # 82
  n += 12345; s = s "ab"  # 83
  n += 12345; s = s "ab"  # 84
  n += 12345; s = s "ab"  # 85
  n += 12345; s = s "ab"  # 86
  n += 12345; s = s "ab"  # 87
  n += 12345; s = s "ab"  # 88
  n += 12345; s = s "ab"  # 89
  n += 12345; s = s "ab"  # 90
  n += 12345; s = s "ab"  # 91
  n += 12345; s = s "ab"  # 92
  n += 12345; s = s "ab"  # 93
  n += 12345; s = s "ab"  # 94
  n += 12345; s = s "ab"  # 95
  n += 12345; s = s "ab"  # 96
  n += 12345; s = s "ab"  # 97
  n += 12345; s = s "ab"  # 98
  n += 12345; s = s "ab"  # 99
  n += 12345; s = s "ab"  # 100
  n += 12345; s = s "ab"  # 101
  n += 12345; s = s "ab"  # 102
  n += 12345; s = s "ab"  # 103
  n += 12345; s = s "ab"  # 104
  n += 12345; s = s "ab"  # 105
  n += 12345; s = s "ab"  # 106
  n += 12345; s = s "ab"  # 107
  n += 12345; s = s "ab"  # 108
  n += 12345; s = s "ab"  # 109
  n += 12345; s = s "ab"  # 110
  n += 12345; s = s "ab"  # 111
  n += 12345; s = s "ab"  # 112
  n += 12345; s = s "ab"  # 113
  n += 12345; s = s "ab"  # 114
  n += 12345; s = s "ab"  # 115
  n += 12345; s = s "ab"  # 116
  n += 12345; s = s "ab"  # 117
  n += 12345; s = s "ab"  # 118
  n += 12345; s = s "ab"  # 119
  n += 12345; s = s "ab"  # 120
  n += 12345; s = s "ab"  # 121
  n += 12345; s = s "ab"  # 122
  n += 12345; s = s "ab"  # 123
  n += 12345; s = s "ab"  # 124
  n += 12345; s = s "ab"  # 125
  n += 12345; s = s "ab"  # 126
  n += 12345; s = s "ab"  # 127
  n += 12345; s = s "ab"  # 128
  n += 12345; s = s "ab"  # 129
  n += 12345; s = s "ab"  # 130
  n += 12345; s = s "ab"  # 131
  n += 12345; s = s "ab"  # 132
  n += 12345; s = s "ab"  # 133
  n += 12345; s = s "ab"  # 134
  n += 12345; s = s "ab"  # 135
  n += 12345; s = s "ab"  # 136
  n += 12345; s = s "ab"  # 137
  n += 12345; s = s "ab"  # 138
  n += 12345; s = s "ab"  # 139
  n += 12345; s = s "ab"  # 140
  n += 12345; s = s "ab"  # 141
  n += 12345; s = s "ab"  # 142
  n += 12345; s = s "ab"  # 143
  n += 12345; s = s "ab"  # 144
  n += 12345; s = s "ab"  # 145
  n += 12345; s = s "ab"  # 146
  n += 12345; s = s "ab"  # 147
  n += 12345; s = s "ab"  # 148
  n += 12345; s = s "ab"  # 149
  n += 12345; s = s "ab"  # 150
  n += 12345; s = s "ab"  # 151
  n += 12345; s = s "ab"  # 152
  n += 12345; s = s "ab"  # 153
  n += 12345; s = s "ab"  # 154
  n += 12345; s = s "ab"  # 155
  n += 12345; s = s "ab"  # 156
  n += 12345; s = s "ab"  # 157
  n += 12345; s = s "ab"  # 158
  n += 12345; s = s "ab"  # 159
  n += 12345; s = s "ab"  # 160
  n += 12345; s = s "ab"  # 161
  n += 12345; s = s "ab"  # 162
  n += 12345; s = s "ab"  # 163
  n += 12345; s = s "ab"  # 164
  n += 12345; s = s "ab"  # 165
  n += 12345; s = s "ab"  # 166
  n += 12345; s = s "ab"  # 167
  n += 12345; s = s "ab"  # 168
  n += 12345; s = s "ab"  # 169
  n += 12345; s = s "ab"  # 170
  n += 12345; s = s "ab"  # 171
  n += 12345; s = s "ab"  # 172
  n += 12345; s = s "ab"  # 173
  n += 12345; s = s "ab"  # 174
  n += 12345; s = s "ab"  # 175
  n += 12345; s = s "ab"  # 176
  n += 12345; s = s "ab"  # 177
  n += 12345; s = s "ab"  # 178
  n += 12345; s = s "ab"  # 179
  n += 12345; s = s "ab"  # 180
  n += 12345; s = s "ab"  # 181
  n += 12345; s = s "ab"  # 182
  n += 12345; s = s "ab"  # 183
  n += 12345; s = s "ab"  # 184
  n += 12345; s = s "ab"  # 185
  n += 12345; s = s "ab"  # 186
  n += 12345; s = s "ab"  # 187
  n += 12345; s = s "ab"  # 188
  n += 12345; s = s "ab"  # 189
  n += 12345; s = s "ab"  # 190
  n += 12345; s = s "ab"  # 191
  n += 12345; s = s "ab"  # 192
  n += 12345; s = s "ab"  # 193
  n += 12345; s = s "ab"  # 194
  n += 12345; s = s "ab"  # 195
  n += 12345; s = s "ab"  # 196
  n += 12345; s = s "ab"  # 197
  n += 12345; s = s "ab"  # 198
  n += 12345; s = s "ab"  # 199
  n += 12345; s = s "ab"  # 200
  n += 12345; s = s "ab"  # 201
  n += 12345; s = s "ab"  # 202
  n += 12345; s = s "ab"  # 203
  n += 12345; s = s "ab"  # 204
  n += 12345; s = s "ab"  # 205
  n += 12345; s = s "ab"  # 206
  n += 12345; s = s "ab"  # 207
  n += 12345; s = s "ab"  # 208
  n += 12345; s = s "ab"  # 209
  n += 12345; s = s "ab"  # 210
  n += 12345; s = s "ab"  # 211
  n += 12345; s = s "ab"  # 212
  n += 12345; s = s "ab"  # 213
  n += 12345; s = s "ab"  # 214
  n += 12345; s = s "ab"  # 215
  n += 12345; s = s "ab"  # 216
  n += 12345; s = s "ab"  # 217
  n += 12345; s = s "ab"  # 218
  n += 12345; s = s "ab"  # 219
  n += 12345; s = s "ab"  # 220
  n += 12345; s = s "ab"  # 221
  n += 12345; s = s "ab"  # 222
  n += 12345; s = s "ab"  # 223
  n += 12345; s = s "ab"  # 224
  n += 12345; s = s "ab"  # 225
  n += 12345; s = s "ab"  # 226
  n += 12345; s = s "ab"  # 227
  n += 12345; s = s "ab"  # 228
  n += 12345; s = s "ab"  # 229
  n += 12345; s = s "ab"  # 230
  n += 12345; s = s "ab"  # 231
  n += 12345; s = s "ab"  # 232
  n += 12345; s = s "ab"  # 233
  n += 12345; s = s "ab"  # 234
  n += 12345; s = s "ab"  # 235
  n += 12345; s = s "ab"  # 236
  n += 12345; s = s "ab"  # 237
  n += 12345; s = s "ab"  # 238
  n += 12345; s = s "ab"  # 239
  n += 12345; s = s "ab"  # 240
  n += 12345; s = s "ab"  # 241
  n += 12345; s = s "ab"  # 242
  n += 12345; s = s "ab"  # 243
  n += 12345; s = s "ab"  # 244
  n += 12345; s = s "ab"  # 245
  n += 12345; s = s "ab"  # 246
  n += 12345; s = s "ab"  # 247
  n += 12345; s = s "ab"  # 248
  n += 12345; s = s "ab"  # 249
  n += 12345; s = s "ab"  # 250
  n += 12345; s = s "ab"  # 251
  n += 12345; s = s "ab"  # 252
  n += 12345; s = s "ab"  # 253
  n += 12345; s = s "ab"  # 254
  n += 12345; s = s "ab"  # 255
  n += 12345; s = s "ab"  # 256
  n += 12345; s = s "ab"  # 257
  n += 12345; s = s "ab"  # 258
  n += 12345; s = s "ab"  # 259
  n += 12345; s = s "ab"  # 260
  n += 12345; s = s "ab"  # 261
  n += 12345; s = s "ab"  # 262
  n += 12345; s = s "ab"  # 263
  n += 12345; s = s "ab"  # 264
  n += 12345; s = s "ab"  # 265
  n += 12345; s = s "ab"  # 266
  n += 12345; s = s "ab"  # 267
  n += 12345; s = s "ab"  # 268
  n += 12345; s = s "ab"  # 269
  n += 12345; s = s "ab"  # 270
  n += 12345; s = s "ab"  # 271
  n += 12345; s = s "ab"  # 272
  n += 12345; s = s "ab"  # 273
  n += 12345; s = s "ab"  # 274
  n += 12345; s = s "ab"  # 275
  n += 12345; s = s "ab"  # 276
  n += 12345; s = s "ab"  # 277
  n += 12345; s = s "ab"  # 278
  n += 12345; s = s "ab"  # 279
  n += 12345; s = s "ab"  # 280
  n += 12345; s = s "ab"  # 281
  n += 12345; s = s "ab"  # 282
  n += 12345; s = s "ab"  # 283
  n += 12345; s = s "ab"  # 284
  n += 12345; s = s "ab"  # 285
  n += 12345; s = s "ab"  # 286
  n += 12345; s = s "ab"  # 287
  n += 12345; s = s "ab"  # 288
  n += 12345; s = s "ab"  # 289
  n += 12345; s = s "ab"  # 290
  n += 12345; s = s "ab"  # 291
  n += 12345; s = s "ab"  # 292
  n += 12345; s = s "ab"  # 293
  n += 12345; s = s "ab"  # 294
  n += 12345; s = s "ab"  # 295
  n += 12345; s = s "ab"  # 296
  n += 12345; s = s "ab"  # 297
  n += 12345; s = s "ab"  # 298
  n += 12345; s = s "ab"  # 299
  n += 12345; s = s "ab"  # 300
  n += 12345; s = s "ab"  # 301
  n += 12345; s = s "ab"  # 302
  n += 12345; s = s "ab"  # 303
  n += 12345; s = s "ab"  # 304
  n += 12345; s = s "ab"  # 305
  n += 12345; s = s "ab"  # 306
  n += 12345; s = s "ab"  # 307
  n += 12345; s = s "ab"  # 308
  n += 12345; s = s "ab"  # 309
  n += 12345; s = s "ab"  # 310
  n += 12345; s = s "ab"  # 311
  n += 12345; s = s "ab"  # 312
  n += 12345; s = s "ab"  # 313
  n += 12345; s = s "ab"  # 314
  n += 12345; s = s "ab"  # 315
  n += 12345; s = s "ab"  # 316
  n += 12345; s = s "ab"  # 317
  n += 12345; s = s "ab"  # 318
  n += 12345; s = s "ab"  # 319
  n += 12345; s = s "ab"  # 320
  n += 12345; s = s "ab"  # 321
  n += 12345; s = s "ab"  # 322
  n += 12345; s = s "ab"  # 323
  n += 12345; s = s "ab"  # 324
  n += 12345; s = s "ab"  # 325
  n += 12345; s = s "ab"  # 326
  n += 12345; s = s "ab"  # 327
  n += 12345; s = s "ab"  # 328
  n += 12345; s = s "ab"  # 329
  n += 12345; s = s "ab"  # 330
  n += 12345; s = s "ab"  # 331
  n += 12345; s = s "ab"  # 332
  n += 12345; s = s "ab"  # 333
  n += 12345; s = s "ab"  # 334
  n += 12345; s = s "ab"  # 335
  n += 12345; s = s "ab"  # 336
  n += 12345; s = s "ab"  # 337
  n += 12345; s = s "ab"  # 338
  n += 12345; s = s "ab"  # 339
  n += 12345; s = s "ab"  # 340
  n += 12345; s = s "ab"  # 341
  n += 12345; s = s "ab"  # 342
  n += 12345; s = s "ab"  # 343
  n += 12345; s = s "ab"  # 344
  n += 12345; s = s "ab"  # 345
  n += 12345; s = s "ab"  # 346
  n += 12345; s = s "ab"  # 347
  n += 12345; s = s "ab"  # 348
  n += 12345; s = s "ab"  # 349
  n += 12345; s = s "ab"  # 350
  n += 12345; s = s "ab"  # 351
  n += 12345; s = s "ab"  # 352
  n += 12345; s = s "ab"  # 353
  n += 12345; s = s "ab"  # 354
  n += 12345; s = s "ab"  # 355
  n += 12345; s = s "ab"  # 356
  n += 12345; s = s "ab"  # 357
  n += 12345; s = s "ab"  # 358
  n += 12345; s = s "ab"  # 359
  n += 12345; s = s "ab"  # 360
  n += 12345; s = s "ab"  # 361
  n += 12345; s = s "ab"  # 362
  n += 12345; s = s "ab"  # 363
  n += 12345; s = s "ab"  # 364
  n += 12345; s = s "ab"  # 365
  n += 12345; s = s "ab"  # 366
  n += 12345; s = s "ab"  # 367
  n += 12345; s = s "ab"  # 368
  n += 12345; s = s "ab"  # 369
  n += 12345; s = s "ab"  # 370
  n += 12345; s = s "ab"  # 371
  n += 12345; s = s "ab"  # 372
  n += 12345; s = s "ab"  # 373
  n += 12345; s = s "ab"  # 374
  n += 12345; s = s "ab"  # 375
  n += 12345; s = s "ab"  # 376
  n += 12345; s = s "ab"  # 377
  n += 12345; s = s "ab"  # 378
  n += 12345; s = s "ab"  # 379
  n += 12345; s = s "ab"  # 380
  n += 12345; s = s "ab"  # 381
  n += 12345; s = s "ab"  # 382
  n += 12345; s = s "ab"  # 383
  n += 12345; s = s "ab"  # 384
  n += 12345; s = s "ab"  # 385
  n += 12345; s = s "ab"  # 386
  n += 12345; s = s "ab"  # 387
  n += 12345; s = s "ab"  # 388
  n += 12345; s = s "ab"  # 389
  n += 12345; s = s "ab"  # 390
  n += 12345; s = s "ab"  # 391
  n += 12345; s = s "ab"  # 392
  n += 12345; s = s "ab"  # 393
  n += 12345; s = s "ab"  # 394
  n += 12345; s = s "ab"  # 395
  n += 12345; s = s "ab"  # 396
  n += 12345; s = s "ab"  # 397
  n += 12345; s = s "ab"  # 398
  n += 12345; s = s "ab"  # 399
  n = 1 +* 2
}
-- stderr --
zelk: p.awk:402:   n = 1 +* 2
zelk: p.awk:402:          ^ parse error
-- status --
2
