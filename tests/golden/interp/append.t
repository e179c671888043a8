A variable extended by its own concatenation (y = y x) takes the text of x as evaluated, and
no other holder of the old text sees the change.
-- stdin --
x1 y
-- case self_concatenation --
-- prog --
BEGIN {
  y = "ab"; y = y y; y = y ""; y = y 12; z = y; y = y "q"; print y, z
  n = 5; n = n n; print n + 1
  CONVFMT = "%.1f"; w = "v"; w = w 0.25; print w
  split("a b", arr); t = arr[1]; t = t arr[2]; print t, arr[1]
  u = "k"; c[u]; u = u "2"; for (k in c) print k, u
}
-- stdout --
abab12q abab12
56
v0.2
ab a
k k2
-- case fields_and_record --
-- prog --
{ r = $1; r = r $2; print r, $1; $0 = "k"; s = $0; s = s s; print s, $0; NF = 1; q = $0; q = q "!"; print q, $0 }
-- stdout --
x1y x1
kk k
k! k
