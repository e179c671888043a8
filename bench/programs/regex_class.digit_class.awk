/ 9[[:digit:]]*\./ { n++ } END { print n }
