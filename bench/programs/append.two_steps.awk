{ s = s $0; s = s "\n" } END { print length(s) }
