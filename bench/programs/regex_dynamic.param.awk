function has(r) { return $0 ~ r } has("eps|the") { n++ } END { print n }
