BEGIN { r[0] = "eps"; r[1] = "the" } $0 ~ r[0] || $0 ~ r[1] { n++ } END { print n }
