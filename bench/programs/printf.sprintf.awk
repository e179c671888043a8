{ s = sprintf("%s %d %.2f", $1, $2, $3); print s }
