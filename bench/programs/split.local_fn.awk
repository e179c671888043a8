function f(s,   p) { return split(s, p, " ") } { n += f($0) } END { print n }
