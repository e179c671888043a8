{ s = s $1 " " $2 " " $3 " " $4 " " $5 "\n" } END { print length(s) }
