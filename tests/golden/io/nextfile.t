nextfile abandons the rules for the current record, closes the file and goes on with the
next one; FNR restarts and range patterns keep their state across files.
-- file a --
1
2
3
-- file b --
4
5
-- case skip_rest_of_file --
-- prog --
FNR == 2 { nextfile } { print FILENAME, FNR, $0 } END { print NR }
-- operands --
["a", "b"]
-- stdout --
a 1 1
b 1 4
4
-- case nextfile_on_last_file --
-- prog --
{ print $0; nextfile } END { print "end", NR }
-- operands --
["a", "b"]
-- stdout --
1
4
end 2
-- case nextfile_in_function --
-- prog --
function skip() { nextfile }
$0 == 2 { skip() } { print $0 }
-- operands --
["a", "b"]
-- stdout --
1
4
5
