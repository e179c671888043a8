With RS empty, newlines separate fields for every FS. With the default FS, blanks, tabs and
newlines at either end of a record make no empty field; a caret FS is a literal caret.
-- case default_fs_ends_of_records --
-- prog --
BEGIN { RS = "" } { s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
-- stdin --

 a b
	c 

d	e 
-- stdout --
3:[a][b][c]
2:[d][e]
-- case newline_fs --
-- prog --
BEGIN { RS = ""; FS = "\n" } { s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
-- stdin --
a b
c

d
-- stdout --
2:[a b][c]
1:[d]
-- case caret_fs --
-- prog --
BEGIN { RS = ""; FS = "^" } { s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
-- stdin --
a^b
c
-- stdout --
3:[a][b][c]
-- case split_in_paragraph_mode --
Two-argument split follows the record rules; an explicit separator keeps leading blanks.
-- prog --
BEGIN { RS = ""; n = split(" a\nb \n", x); m = split(" a,,b", y, ",,"); print n, x[1], x[2], m, "[" y[1] "]" }
-- stdout --
2 a b 2 [ a]
-- case leaving_paragraph_mode_mid_record --
The record being split when RS changes is finished with the rules it was started with.
-- prog --
BEGIN { RS = "" } NR == 1 { x = $1; RS = "\n"; print NF, x, $NF }
-- stdin --
 a b
 c 

d
-- stdout --
3 a c
