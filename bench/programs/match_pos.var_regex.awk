BEGIN { re = "[0-9]+\\.[0-9]+" } match($0, re) { s += RSTART + RLENGTH } END { print s }
