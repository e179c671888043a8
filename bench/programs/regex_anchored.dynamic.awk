$0 ~ "^(alpha|beta|gamma) " { n++ } END { print n }
