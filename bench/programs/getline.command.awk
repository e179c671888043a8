BEGIN { cmd = "cat " ARGV[1]; while ((cmd | getline line) > 0) n++; print n }
