{ x = $3; s += x } END { print s }
