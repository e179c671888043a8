Numbers as subscripts: integers, CONVFMT texts, a stale cached text, a text longer than a
short buffer, and a counter that goes on counting after it was a subscript.
-- case counter_as_subscript --
-- prog --
BEGIN { i = 3; a[i] = "x"; i++; a[i] = "y"; a[i + 1]++; for (k in a) n++; print i, a["3"], a["4"], a[5], n }
-- stdout --
4 x y 1 3
-- case convfmt_texts --
-- prog --
BEGIN {
  CONVFMT = "%.3f"; x = 0.5; a[x]; s = x ""; CONVFMT = "%.1f"; a[x]; a[x + 1]
  for (k in a) n++
  print ("0.500" in a), ("0.5" in a), ("1.5" in a), n, s
  CONVFMT = "%.70f"; b[1 / 4]; for (k in b) print length(k), k
  b[0.25] = 7; for (j in b) m++; print m, b[k]
}
-- stdout --
1 1 1 3 0.500
72 0.2500000000000000000000000000000000000000000000000000000000000000000000
1 7
-- case texts_around_sixteen_bytes --
Formatted subscripts of 15, 16 and 17 bytes, and the longest integer.
-- prog --
BEGIN {
  CONVFMT = "%.13f"; a[0.1]; CONVFMT = "%.14f"; a[0.1]; CONVFMT = "%.15f"; a[0.1]; a[-2147483648]
  for (k in a) { n++; len[length(k)] = k }
  print n, ("0.1000000000000" in a), ("0.10000000000000" in a), ("0.100000000000000" in a), ("-2147483648" in a)
  print len[15], len[16], len[17], len[11]
}
-- stdout --
4 1 1 1 1
0.1000000000000 0.10000000000000 0.100000000000000 -2147483648
