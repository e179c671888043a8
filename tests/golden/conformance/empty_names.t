An empty file name or command is refused by every input redirection as by the output ones;
close and fflush take the empty string as a name that is not open and as "everything".
-- case getline_from_FILENAME_in_BEGIN --
FILENAME is empty until the first input file is opened.
-- prog --
BEGIN { getline x < FILENAME }
-- stderr --
zelk: cmd. line:1: fatal: expression for `<' redirection has null string value
-- status --
2
-- case getline_from_an_empty_command --
-- prog --
BEGIN { "" | getline }
-- stderr --
zelk: cmd. line:1: fatal: expression for `|' redirection has null string value
-- status --
2
-- case close_and_fflush_of_the_empty_string --
-- prog --
BEGIN { print "x" > "f"; print close(""), fflush(""); print close("f") }
-- stdout --
0 0
0
-- after f --
x
