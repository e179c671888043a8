{ s = $0; gsub(/a/, "b", s); print s }
