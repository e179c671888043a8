{ n += split($0, p, FS) } END { print n }
