ENVIRON holds the environment; without AWKPATH it still names the default search path.
-- case values --
-- env --
{"ZELK_A": "x=y", "ZELK_N": "010"}
-- prog --
BEGIN { print ENVIRON["ZELK_A"]; print (ENVIRON["ZELK_N"] == 10); print ENVIRON["HOME"], ENVIRON["LC_ALL"] }
-- stdout --
x=y
1
/tmp C
-- case default_awkpath --
-- prog --
BEGIN { print ENVIRON["AWKPATH"] }
-- stdout --
.:/usr/local/share/zelk
-- case awkpath_from_environment --
-- env --
{"AWKPATH": "/a:/b"}
-- prog --
BEGIN { print ENVIRON["AWKPATH"] }
-- stdout --
/a:/b
