Numbers in concatenation take their text from CONVFMT (integers as integers) at the time
they are used, in chains of two and of more operands, with texts longer than a short buffer.
-- case numbers_in_chains --
-- prog --
BEGIN {
  i = 5; x = "a" i u "b" i + 1 "c"; i++; print x, i, i "", "<" u ">" i
  CONVFMT = "%.2f"; y = 0.125; print y "" y, "z" y "w" u 3.14159 (-2) 2^31
  CONVFMT = "%.45f"; z = 0.5 ""; print length(z), length(1 / 8 "" 0.25)
  CONVFMT = "%d"; print 7.9 "|" 7.9 "" -0.5
}
-- stdout --
a5b6c 6 6 <>6
0.120.12 z0.12w3.14-22147483648.00
47 94
7.9|7.9-0.5
