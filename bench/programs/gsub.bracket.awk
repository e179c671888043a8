{ gsub(/[a]/, "b"); print }
