{ gsub(/a/, "b", $0); print }
