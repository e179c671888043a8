NF { w += NF } END { print w }
