{ s = s sprintf("%s\n", $0) } END { print length(s) }
