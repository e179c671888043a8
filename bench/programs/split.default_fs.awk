{ n += split($0, p) } END { print n }
