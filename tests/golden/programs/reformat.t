Text reformatting with gsub: squeeze runs of blanks, trim both ends, and fill lines to a width.
-- stdin --
   the   quick brown    fox  
jumps over	the lazy   dog   
-- prog --
{
  gsub(/[ \t]+/, " "); sub(/^ /, ""); sub(/ $/, "")
  n = split($0, w, " ")
  for (i = 1; i <= n; i++) {
    if (length(line) + 1 + length(w[i]) > 15 && line != "") { print line; line = "" }
    line = line == "" ? w[i] : line " " w[i]
  }
}
END { if (line != "") print line }
-- stdout --
the quick brown
fox jumps over
the lazy dog
