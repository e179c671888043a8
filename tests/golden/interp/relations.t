-- case all_six_relations --
Numbers (NaN ranks above every number and equals itself), strings whose first bytes lie far
apart, with and without IGNORECASE, and numeric against string constants.
-- prog --
BEGIN {
  x = log(-1); y = 1; i = 3; j = 3; a = "apple"; z = "zoo"
  print (y < x), (y > x), (x == x), (x != x), (x <= y), (x >= y)
  print (i == j), (i != j), (i < j), (i > j), (i <= j), (i >= j)
  print (a == z), (a != z), (a < z), (a > z), (a <= z), (a >= z)
  print (z == a), (z != a), (z < a), (z > a), (z <= a), (z >= a)
  IGNORECASE = 1; A = "APPLE"
  print (A == a), (A < z), (A > z), (z <= A), (z >= A), ("ZOO" != z)
  IGNORECASE = 0
  print (2 < 10), (2 > 10), ("2" < "10"), ("2" > "10"), (10 >= "9"), (y == "1")
}
-- stdout --
1 0 1 0 0 1
1 0 0 0 1 1
0 1 1 0 1 0
0 1 0 1 0 1
1 1 0 0 1 0
1 0 0 1 0 1
-- stderr --
zelk: cmd. line:2: warning: log called with negative argument -1
