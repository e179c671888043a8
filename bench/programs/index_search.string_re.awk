$0 ~ "eps" { n++ } END { print n }
