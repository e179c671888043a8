A report with a header, formatted rows, a total and shares computed in END from saved rows.
-- file sales --
alice:12.5
bob:7
carol:100.25
-- args --
["-F", ":", "-f", "report.awk", "sales"]
-- file report.awk --
BEGIN { printf "%-10s %8s\n", "name", "amount" }
{ name[NR] = $1; amount[NR] = $2; total += $2; printf "%-10s %8.2f\n", $1, $2 }
END {
  printf "%-10s %8.2f\n", "TOTAL", total
  for (i = 1; i <= NR; i++) printf "%s %5.1f%%\n", name[i], amount[i] * 100 / total
}
-- stdout --
name         amount
alice         12.50
bob            7.00
carol        100.25
TOTAL        119.75
alice  10.4%
bob   5.8%
carol  83.7%
