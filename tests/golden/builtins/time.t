strftime with its own formatter (zone UTC in every case), and systime.
-- case conversions --
-- prog --
BEGIN {
  print strftime("%v|%Y-%m-%d %H:%M:%S|%j|%a %A %b %B", 0)
  print strftime("%a %b %d %H:%M:%S %Z %Y", 31536000)
  print strftime("%G %g %V", 1104537600), strftime("%G %V %a", 1009756800)
  print strftime("%q|%Ey|100%", 0)
  print strftime("%c|%D|%r|%z", 1104537600.9)
}
-- stdout --
01-JAN-1970|1970-01-01 00:00:00|001|Thu Thursday Jan January
Fri Jan 01 00:00:00 UTC 1971
2004 04 53 2002 01 Mon
%q|70|100%
Sat Jan  1 00:00:00 2005|01/01/05|12:00:00 AM|+0000
-- case limit --
A result that does not fit in the output area is the empty string.
-- prog --
BEGIN { print length(strftime(sprintf("%120s", ""))), length(strftime(sprintf("%98s", ""), 0)) }
-- stdout --
0 98
-- case defaults --
-- prog --
BEGIN { print strftime(); print (systime() > 1600000000) }
-- stdout regex --
[A-Z][a-z][a-z] [A-Z][a-z][a-z] [0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] UTC [0-9]{4}
1
-- case empty_format_lint --
-- args --
["--lint", "@PROG"]
-- prog --
BEGIN { x = strftime(""); print length(x) }
-- stdout --
0
-- stderr --
zelk: cmd. line:1: warning: strftime() is a zelk extension
zelk: cmd. line:1: warning: strftime called with empty format string
