match($0, /[0-9]+\.[0-9]+/) { s += RSTART + RLENGTH } END { print s }
