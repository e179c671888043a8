{ w = w + NF } END { print w }
