match($0, /[[:digit:]]+[.][[:digit:]]+/) { s += RSTART + RLENGTH } END { print s }
