/ 9[^ ]*\./ { n++ } END { print n }
