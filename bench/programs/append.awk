{ s = s $0 "\n" } END { print length(s) }
