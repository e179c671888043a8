Problems with a program file named after another source has been read: the diagnostic has no
program position, since no line of the file in question has been read (the line count of the
earlier source does not belong to it).
-- file lib.awk --
function half(x) {
	return x / 2
}
-- case missing_file_after_another_file --
-- args --
["-f", "lib.awk", "-f", "nosuch.awk"]
-- stderr --
zelk: fatal: can't open source file "nosuch.awk" for reading (No such file or directory)
-- status --
2
-- case directory_after_a_text --
-- args --
["--source", "BEGIN { x = 1 }\nBEGIN { y = 2 }", "-f", "./sub"]
-- file sub/keep --
-- stderr --
zelk: fatal: file `./sub' is a directory
-- status --
2
-- case empty_file_after_another_file --
-- args --
["--lint", "-f", "lib.awk", "-f", "empty.awk", "--source", "BEGIN { print half(4) }"]
-- file empty.awk --
-- stdout --
2
-- stderr --
zelk: warning: source file `empty.awk' is empty
