{ s += $(1+2) } END { print s }
