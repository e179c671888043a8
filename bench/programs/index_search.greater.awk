index($0, "eps") > 0 { n++ } END { print n }
