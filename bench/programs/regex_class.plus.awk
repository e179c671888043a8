/ 9[0-9]+\.| 9\./ { n++ } END { print n }
