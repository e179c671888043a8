Records, fields and split() elements are input text: they compare as numbers when they look
numeric, while the variable a record was assigned from stays a string.
-- case record --
-- prog --
{ print ($0 == 1000), ($1 == 1000), ($0 < 2) }
-- stdin --
1e3
-- stdout --
1 1 0
-- case fields --
-- prog --
{ print ($0 == 1000), ($1 == 1000), ($2 < 9), ($3 > 9) }
-- stdin --
 1000 10 abc
-- stdout --
0 1 0 1
-- case split_elements --
-- prog --
BEGIN { n = split("10 9 +1.5e1 x", a); print n, (a[1] > a[2]), (a[3] == 15), (a[4] > a[1]) }
-- stdout --
4 1 1 1
-- case assigned_variable_stays_string --
-- prog --
BEGIN { x = "1e3"; $0 = x; print ($0 == 1000), (x == 1000), ($1 == 1000) }
-- stdout --
1 0 1
