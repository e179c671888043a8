{ n = NF; w += n } END { print w }
