{ gsub(/a/, "b"); print }
