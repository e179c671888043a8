{ gsub(/a/, "b") } 1
