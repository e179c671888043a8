-W words: several per argument, separated by blanks, tabs or commas, matched case-blind as a
prefix of the remaining text; any other character is reported alone and skipped.
-- case lint_and_posix --
Both words take effect: lint warns about -Ft, posix makes --traditional redundant.
-- args --
["-W", "lint,posix", "--traditional", "-Ft", "BEGIN { }"]
-- stderr --
zelk: warning: -Ft does not set FS to tab in POSIX awk
zelk: warning: --posix overrides --traditional
-- case posix_alone_no_override_warning --
-- args --
["-W", "posix", "BEGIN { print \"\\x41\" }"]
-- stdout --
x41
-- stderr --
-- case traditional_then_posix_warns --
-- args --
["--traditional", "--posix", "BEGIN { print 1 }"]
-- stdout --
1
-- stderr --
zelk: warning: --posix overrides --traditional
-- case W_traditional_then_W_posix_warns --
-- args --
["-W", "traditional posix", "BEGIN { print 1 }"]
-- stdout --
1
-- stderr --
zelk: warning: --posix overrides --traditional
-- case re_interval_is_silent --
-- args --
["-W", "re-interval", "BEGIN { print (\"aaa\" ~ /^a{3}$/) }"]
-- stdout --
1
-- stderr --
-- case unknown_letters --
-- args --
["-W", "foo", "BEGIN { print 1 }"]
-- stdout --
1
-- stderr --
'f' -- unknown option, ignored
'o' -- unknown option, ignored
'o' -- unknown option, ignored
-- case word_prefix_then_rest_reported --
"lint" matches as a prefix; the "foo" after it is reported letter by letter.
-- args --
["-Wlintfoo", "BEGIN { }"]
-- stderr --
'f' -- unknown option, ignored
'o' -- unknown option, ignored
'o' -- unknown option, ignored
-- case source_word --
-- args --
["-W", "source=BEGIN { print \"from -W\" }", "-Wsource=BEGIN { print 2 }"]
-- stdout --
from -W
2
-- stderr --
-- case source_keeps_commas_and_words --
Everything after "source=" is program text, commas and all.
-- args --
["-Wsource=BEGIN { printf \"%s,%s\\n\", \"a\", \"lint\" }"]
-- stdout --
a,lint
-- stderr --
-- case empty_source_warns_and_is_ignored --
-- args --
["-Wsource=", "BEGIN { print 3 }"]
-- stdout --
3
-- stderr --
zelk: warning: empty argument to -Wsource ignored
-- case empty_source_alone_needs_a_program --
-- args --
["-Wsource="]
-- stderr regex noeol --
zelk: warning: empty argument to -Wsource ignored\nUsage: zelk (.|\n)*
-- status --
1
-- case compat_is_traditional --
In traditional mode IGNORECASE has no effect.
-- args --
["-W", "compat", "BEGIN { IGNORECASE = 1; print (\"A\" ~ /a/) }"]
-- stdout --
0
-- case nostalgia --
-- args --
["-W", "nostalgia", "BEGIN { print 1 }"]
-- stderr --
awk: bailing out near line 1
-- status --
signal
-- case nostalgia_long_after_options --
The long option takes effect after all options were read.
-- args --
["--nostalgia", "--version", "BEGIN { print 1 }"]
-- stderr --
Vek Awk (zelk) 3.0, patchlevel 0
