A run-time error names the line of the statement that failed; a print or printf statement
that ends its line is no exception (its newline is read before the statement is complete).
-- args --
["-f", "p.awk"]
-- stderr --
zelk: p.awk:2: fatal: division by zero attempted
-- status --
2
-- case print --
-- file p.awk --
BEGIN {
  print 1 / 0
  x = 1
}
-- case printf --
-- file p.awk --
BEGIN {
  printf "%d\n", 1 / 0
  x = 1
}
-- case inside_if --
-- file p.awk --
BEGIN {
  if (1) print 1 / 0
  x = 1
}
