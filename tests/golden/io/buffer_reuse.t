Records and fields stay intact while the input buffer that holds them is refilled: a
getline into a variable reads ahead from the same buffer many times over a file much larger
than one read, also with a field assigned but not yet joined into $0, and also when the
record came from a redirected file read the same way.
-- case getline_var_on_main_input --
-- prog --
BEGIN {
  for (i = 1; i <= 40000; i++) print i, "v" i, "padding-padding-padding" > "big"
  close("big")
  ARGV[ARGC++] = "big"
}
{
  one = $1; two = $2
  if (one % 3 == 0) $3 = "changed"
  if ((getline line) != 1) { print "end at", NR; next }
  split(line, f, " ")
  if (f[1] != one + 1 || f[2] != "v" (one + 1)) bad++
  if ($1 != one || $2 != two || two != "v" one) bad++
  if ($0 != one " " two " " (one % 3 == 0 ? "changed" : "padding-padding-padding")) bad++
  n++
}
END { print n, NR, bad + 0 }
-- stdout --
20000 40000 0
-- case redirected_record_and_var --
-- prog --
BEGIN {
  for (i = 1; i <= 40000; i++) print i, "w" i > "big"
  close("big")
  while ((getline < "big") > 0) {
    one = $1; rec = $0
    if ((getline line < "big") <= 0) break
    if ($0 != rec || $2 != "w" one || line != (one + 1) " w" (one + 1)) bad++
    n++
  }
  print n, bad + 0
}
-- stdout --
20000 0
-- case records_across_refills --
Records of every length from 2 to 72 bytes, read over many refills of the buffer.
-- prog --
BEGIN {
  s = "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz0123456789"
  for (i = 1; i <= 30000; i++) print i, substr(s, 1, i % 70) > "big"
  close("big")
  ARGV[ARGC++] = "big"
}
$0 != (NR " " substr(s, 1, NR % 70)) { bad++ }
END { print NR, bad + 0 }
-- stdout --
30000 0
