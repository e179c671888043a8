Word frequency: case-folded words with punctuation stripped, counted in an array and sorted
through an output pipe that END closes before printing the total.
-- stdin --
The cat and the hat.
A cat, a bat; THE END!
-- prog --
{
  $0 = tolower($0)
  gsub(/[^a-z ]/, "")
  for (i = 1; i <= NF; i++) count[$i]++
  words += NF
}
END {
  for (w in count) printf "%d %s\n", count[w], w | "sort -k1,1nr -k2"
  close("sort -k1,1nr -k2")
  print words " words"
}
-- stdout --
3 the
2 a
2 cat
1 and
1 bat
1 end
1 hat
11 words
