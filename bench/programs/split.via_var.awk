{ k = split($0, p, " "); n += k } END { print n }
