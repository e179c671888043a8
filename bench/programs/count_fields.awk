{ w += NF } END { print w }
