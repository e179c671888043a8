Deep recursion in awk functions runs on a large stack, and endless recursion ends with a
clean fatal error instead of a crash.
-- case deep --
-- prog --
function depth(n) { return n == 0 ? 0 : 1 + depth(n - 1) } BEGIN { print depth(20000) }
-- stdout --
20000
-- case endless --
-- prog --
function down(n) { return down(n + 1) }
BEGIN { print "start"; down(1) }
-- stdout --
start
-- stderr --
zelk: cmd. line:1: fatal: stack overflow: recursion too deep
-- status --
2
