A fatal error ends the run at once, without END, but what was written before it reaches its
destination: standard output, files opened with > and >>, and commands behind output pipes.
-- case division_in_BEGIN --
-- prog --
BEGIN { print "kept" > "f"; printf "also" >> "g"; print "sorted b" | "sort"; print "sorted a" | "sort"; print "out"; x = 1 / 0; print "never" > "f" }
END { print "no END" }
-- stdout --
out
sorted a
sorted b
-- stderr --
zelk: cmd. line:1: fatal: division by zero attempted
-- status --
2
-- after f --
kept
-- after g noeol --
also
-- case unopenable_later_operand --
The position is that of the last statement run, and the input part that of the last record.
-- prog --
{ print > "copy" } END { print "no END" }
-- operands --
a
nosuch
-- file a --
1
2
-- stderr --
zelk: cmd. line:1: (FILENAME=a FNR=2) fatal: cannot open file `nosuch' for reading (No such file or directory)
-- status --
2
-- after copy --
1
2
-- case diagnostics_follow_the_output_before_them --
The run is repeated with both streams in one pipe, so the order shows: standard output is
flushed before every diagnostic, also in the middle of a line.
-- prog --
BEGIN { getline pid < "/dev/pid"; system("ln -s /proc/" pid "/exe zelk"); system("./zelk -f inner.awk data 2>&1") }
-- file inner.awk --
{ printf "%s.", $1 }
NR == 2 { print ""; printf "before warning "; y = log(-1); print "after" }
END { printf "partial"; z = 1 / 0 }
-- file data --
1
2
-- stdout --
1.2.
before warning zelk: inner.awk:2: (FILENAME=data FNR=2) warning: log called with negative argument -1
after
partialzelk: inner.awk:3: (FILENAME=data FNR=2) fatal: division by zero attempted
