index($0, "eps") { n++ } END { print n }
