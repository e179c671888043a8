Program files given with -f are searched along AWKPATH (":" separated; an empty element is
the current directory); a name with a slash is opened as given; without AWKPATH the default
path begins with the current directory.
-- file lib1/p.awk --
BEGIN { print "lib1" }
-- file lib2/p.awk --
BEGIN { print "lib2" }
-- file lib2/q.awk --
BEGIN { print "lib2 q" }
-- file p.awk --
BEGIN { print "cwd" }
-- args --
["-f", "p.awk"]
-- case first_element_wins --
-- env --
{"AWKPATH": "lib1:lib2"}
-- stdout --
lib1
-- case later_element --
-- args --
["-f", "q.awk"]
-- env --
{"AWKPATH": "lib1:lib2"}
-- stdout --
lib2 q
-- case empty_element_is_current_directory --
-- env --
{"AWKPATH": ":lib1"}
-- stdout --
cwd
-- case slash_means_no_search --
-- args --
["-f", "./p.awk"]
-- env --
{"AWKPATH": "lib1"}
-- stdout --
cwd
-- case name_itself_tried_last --
-- env --
{"AWKPATH": "nothere"}
-- stdout --
cwd
-- case default_path --
-- env --
{"AWKPATH": null}
-- stdout --
cwd
-- case empty_awkpath_is_default --
-- env --
{"AWKPATH": ""}
-- stdout --
cwd
-- case default_path_in_environ --
-- args --
["BEGIN { print ENVIRON[\"AWKPATH\"] }"]
-- env --
{"AWKPATH": null}
-- stdout --
.:/usr/local/share/zelk
