{ gsub("a", "b"); print }
