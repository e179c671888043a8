Command-line assignments go through the same hooks as assignments in the program, in the
order the options are given: an IGNORECASE given before a separator folds it, one given after
a multi-character separator does not; FNR restarts with each file operand but not on standard
input; ARGV and ARGC are built after the options, so -v cannot preset them.
-- case paragraph_mode_from_v --
An empty RS from the command line selects paragraph mode, where newlines also separate fields;
a line holding a blank is not an empty line, so it is a record of its own with no fields.
-- args --
["-v", "RS=", "{ printf \"%d:%d:%s|%s\\n\", NR, NF, $1, $NF }"]
-- stdin --


a b
c

 

d
-- stdout --
1:3:a|c
2:0:| 
3:1:d|d
-- case fs_regexp_then_ignorecase --
-- args --
["-F", "x|y", "-v", "IGNORECASE=1", "{ print NF, $1 }"]
-- stdin --
aXbyc
-- stdout --
2 aXb
-- case ignorecase_then_fs_regexp --
-- args --
["-v", "IGNORECASE=1", "-F", "x|y", "{ print NF, $1 }"]
-- stdin --
aXbyc
-- stdout --
3 a
-- case fs_letter_then_ignorecase --
A single-letter FS folds at each split, whatever the order.
-- args --
["-F", "x", "-v", "IGNORECASE=1", "{ print NF, $2 }"]
-- stdin --
aXbxc
-- stdout --
3 b
-- case rs_regexp_then_ignorecase --
-- args --
["-v", "RS=x+", "-v", "IGNORECASE=1", "{ print NR \": \" $0 \" [\" RT \"]\" }"]
-- stdin noeol --
aXbxxc
-- stdout --
1: aXb [xx]
2: c []
-- case ignorecase_then_rs_regexp --
-- args --
["-v", "IGNORECASE=1", "-v", "RS=x+", "{ print NR \": \" $0 \" [\" RT \"]\" }"]
-- stdin noeol --
aXbxxc
-- stdout --
1: a [X]
2: b [xx]
3: c []
-- case traditional_then_ignorecase --
The hook warns without a position (no program is running) and leaves folding off.
-- args --
["--traditional", "-v", "IGNORECASE=1", "BEGIN { print (\"ABC\" ~ /abc/) }"]
-- stdout --
0
-- stderr --
zelk: warning: IGNORECASE not supported in compatibility mode
-- case fnr_on_standard_input_keeps_counting --
-- args --
["-v", "FNR=5", "-v", "NR=10", "{ print NR, FNR }"]
-- stdin --
a
b
-- stdout --
11 6
12 7
-- case fnr_restarts_with_a_file_operand --
-- args --
["-v", "FNR=5", "-v", "NR=10", "{ print NR, FNR }", "f"]
-- file f --
a
b
-- stdout --
11 1
12 2
-- case argc_and_argv_are_built_after_the_options --
-- args --
["-v", "ARGC=1", "-v", "ARGV=x", "{ print ARGC, ARGV[1], $0 }", "f"]
-- file f --
line
-- stdout --
2 f line
-- case separators_between_file_operands --
Operand assignments take effect when the walk over ARGV reaches them.
-- args --
["{ print FILENAME, NR, $1 }", "a", "FS=:", "RS=;", "b", "OFS=-", "RS=\n", "c"]
-- file a --
1:2 3
-- file b noeol --
x:y;p q:r
-- file c --
k l
-- stdout --
a 1 1:2
b 2 x
b 3 p q
c-4-k l
