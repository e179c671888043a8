NR or FNR assigned a value beyond the counters' range is held at the largest count; reading
the next record (by the main loop or by a plain getline) leaves it there instead of wrapping.
-- stdin --
a
b
c
-- stdout --
9.22337e+18
-- case main_loop_NR --
-- prog --
NR == 1 { NR = 2^63 } END { print NR }
-- case main_loop_FNR --
-- prog --
NR == 1 { FNR = 1e300 } END { print FNR }
-- case plain_getline --
-- prog --
NR == 1 { NR = 2^63; getline; print NR; exit }
