NR > 0 { n++ } END { print n }
