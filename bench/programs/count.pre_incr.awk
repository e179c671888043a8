{ ++n } END { print n }
