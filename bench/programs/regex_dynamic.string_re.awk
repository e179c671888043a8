$0 ~ "eps|the" { n++ } END { print n }
