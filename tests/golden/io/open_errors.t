Operands that cannot be read: a missing file and a directory are fatal; rules already run
for earlier files keep their output.
-- file a --
1
-- prog --
{ print FILENAME, $0 }
-- case missing --
-- operands --
["a", "nosuch"]
-- stdout --
a 1
-- stderr regex --
zelk: (cmd\. line:1: )?\(FILENAME=a FNR=1\) fatal: cannot open file `nosuch' for reading \(No such file or directory\)
-- status --
2
-- case directory --
-- operands --
["."]
-- stderr regex --
zelk: (cmd\. line:1: )?fatal: file `\.' is a directory
-- status --
2
-- case lint_empty_file --
-- file e --
-- args --
["--lint", "@PROG", "e", "a"]
-- stdout --
a 1
-- stderr regex --
zelk: (cmd\. line:1: )?warning: data file `e' is empty
