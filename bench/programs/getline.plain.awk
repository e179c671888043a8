{ n++; while ((getline) > 0) n++ } END { print n }
