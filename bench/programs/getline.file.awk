BEGIN { while ((getline < ARGV[1]) > 0) n++; print n }
