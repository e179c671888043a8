BEGIN { a = "eps" } $0 ~ (a "|the") { n++ } END { print n }
