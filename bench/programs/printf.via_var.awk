{ x = $1; printf "%s %d %.2f\n", x, $2, $3 }
