1 { n++ } END { print n }
