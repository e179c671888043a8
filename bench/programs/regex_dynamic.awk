BEGIN { re = "eps|the" } $0 ~ re { n++ } END { print n }
