The version line goes to standard error and ends the run with status 0 before any program
text is needed or run.
-- stderr --
Vek Awk (zelk) 3.0, patchlevel 0
-- case long --
-- args --
["--version"]
-- case abbreviated --
-- args --
["--vers", "BEGIN { print 1 }"]
-- case W_word --
-- args --
["-W", "version"]
-- case W_word_any_case_after_others --
-- args --
["-Wlint,VERSION", "BEGIN { print 1 }"]
