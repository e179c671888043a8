print: items joined by OFS and ended by ORS; numbers printed as integers or with CONVFMT while
OFMT equals CONVFMT, and with OFMT (integers too) once they differ; strings as they are.
-- case separators --
-- prog --
BEGIN {
  OFS = ""; ORS = ""
  print "a", "b"
  OFS = "-"; ORS = "\n"
  print "a", "b", "c"
  print
  OFS = "<>"; ORS = "|\n"
  print 1, 2
}
-- stdout --
aba-b-c

1<>2|
-- case number_formats --
-- prog --
BEGIN {
  x = 3; y = 3.14159265; s = "3"
  print x, y, s, unset, "end"
  OFMT = "%.2f"
  print x, y, s, unset, "end"
  i = 1; print i++; print i
  CONVFMT = "%.2f"
  print x, y, s, y ""
  OFMT = "%.3e"; CONVFMT = "%.6g"
  print 2^31, 1e100, -0.5
}
-- stdout --
3 3.14159 3  end
3.00 3.14 3 0.00 end
1.00
2.00
3 3.14 3 3.14
2.147e+09 1.000e+100 -5.000e-01
-- case input_numbers --
A field that became a number through a numeric test prints as its input text while OFMT
equals CONVFMT, and is reformatted with OFMT once they differ.
-- prog --
$1 == 3 { print $1, $2; OFMT = "%.1f"; print $1, $2 }
-- stdin --
3.000 2.50
-- stdout --
3.000 2.50
3.0 2.50
-- case concatenated_items --
An item that is a concatenation is written as its text: numbers in it take CONVFMT, not
OFMT, and OFS goes only between items; an operand that closes the output stream leaves the
item to go to it again.
-- prog --
function shut() { close("out"); return "!" }
BEGIN {
  x = 1.5; OFS = "-"; print "a" x, x "b" x
  CONVFMT = "%.2f"; OFMT = "%.1f"; y = 3.14159; print y, y "", "<" y ">", ("q" "r")
  print "to" y > "out"; print "again" shut() > "out"; close("out")
  while ((getline line < "out") > 0) print line
}
-- stdout --
a1.5-1.5b1.5
3.1-3.14-<3.14>-qr
again!
