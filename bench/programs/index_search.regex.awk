/eps/ { n++ } END { print n }
