{ n++; while ((getline line) > 0) n++ } END { print n }
