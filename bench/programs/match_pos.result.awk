{ if ((k = match($0, /[0-9]+\.[0-9]+/)) > 0) s += k + RLENGTH } END { print s }
