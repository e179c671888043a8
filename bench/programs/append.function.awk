function add(line) { buf = buf line "\n" } { add($0) } END { print length(buf) }
