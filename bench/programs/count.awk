{ n++ } END { print n }
