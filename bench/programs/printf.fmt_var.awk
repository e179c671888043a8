BEGIN { fmt = "%s %d %.2f\n" } { printf fmt, $1, $2, $3 }
