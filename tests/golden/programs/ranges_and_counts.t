Range patterns that stay open across files, a uniq -c style count of repeated lines, and
fields printed in reverse order.
-- file a --
x
BEGIN
in a
-- file b --
in b
END
y
y
z
-- args --
["/^BEGIN$/, /^END$/ { print FILENAME \": \" $0; next } { if ($0 == prev) n++; else { if (NR > 1 && prev != \"\") print n, prev; n = 1 }; prev = $0 } END { print n, prev; $0 = \"1 2 3\"; for (i = NF; i > 0; i--) printf \"%s%s\", $i, (i > 1 ? \" \" : \"\\n\") }", "a", "b"]
-- stdout --
a: BEGIN
a: in a
b: in b
b: END
1 x
2 y
1 z
3 2 1
