BEGIN { i = 3 } { s += $i } END { print s }
