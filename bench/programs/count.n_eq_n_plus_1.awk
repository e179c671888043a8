{ n = n + 1 } END { print n }
