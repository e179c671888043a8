{ if (/eps|the/) n++ } END { print n }
