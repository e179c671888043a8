Numeric built-ins, their warnings, and the seeded random sequence.
-- case values --
-- prog --
BEGIN { print int(-3.9), int(3.9), int("4.5x"), sqrt(16), exp(1), atan2(0, -1), sin(0), cos(0), log(1) }
-- stdout --
-3 3 4 4 2.71828 3.14159 0 1 0
-- case warnings --
-- prog --
BEGIN { x = log(-1); y = sqrt(-4); z = exp(1000); print "done" }
-- stdout --
done
-- stderr --
zelk: cmd. line:1: warning: log called with negative argument -1
zelk: cmd. line:1: warning: sqrt called with negative argument -4
zelk: cmd. line:1: warning: exp argument 1000 is out of range
-- case rand_default_seed --
-- prog --
BEGIN { printf "%.10f %.10f %.10f\n", rand(), rand(), rand() }
-- stdout --
0.4874768092 0.0715607168 0.0039531519
-- case srand_results --
-- prog --
BEGIN { print srand(5); print srand(2.9); print srand(); srand(42); printf "%.10f\n", rand() }
-- stdout --
1
5
2
0.5162957341
-- case srand_repeats_sequence --
-- prog --
BEGIN { srand(7); a = rand(); b = rand(); srand(7); print (rand() == a), (rand() == b) }
-- stdout --
1 1
-- case srand_non_finite_seeds --
Infinite and NaN seeds seed with 0 instead of converting an out-of-range value.
-- prog --
BEGIN { inf = -log(0); srand(inf); print srand(-inf); print srand(inf - inf); print srand(); srand(inf); x = rand(); srand(0); print (rand() == x) }
-- stdout --
0
0
0
1
