{ for (i = 1; i <= NF; i++) w++ } END { print w }
