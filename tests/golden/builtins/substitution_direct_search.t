Substitutions and match() through the search front's direct scans: one byte ([a], "a"), a
byte string (/al/), a byte set ([ab]) and a run of one set ([0-9]+, a+). These catch a wrong
match end for a run, a count that differs from the matcher's, a sub that replaces more than
one match, $0 or its fields left on the old text, and RSTART/RLENGTH of a direct scan.
-- case every_shape_on_records --
-- stdin --
alpha 48213 517.93 xal 9
banana 7 a1a22a333
zz
-- prog --
{
  s = $0
  n = gsub(/[a]/, "b"); print n, $0; $0 = s
  n = gsub("a", "bb"); print n, $0; $0 = s
  n = gsub(/al/, "L"); print n, $0; $0 = s
  n = gsub(/[0-9]+/, "<&>"); print n, NF, $2, $0; $0 = s
  n = gsub(/[ab]/, "-"); print n, $0; $0 = s
  n = sub(/[0-9]+/, "#"); print n, $0, $3; $0 = s
  n = sub(/a/, "A"); print n, $0; $0 = s
  n = gsub(/a+/, "x"); print n, $0; $0 = s
  n = gsub(/q*/, "."); print n, $0; $0 = s
  $2 = "a1"; n = gsub(/[0-9]+/, "N"); print n, $0, $2; $0 = s
  print match($0, /[0-9]+/), RSTART, RLENGTH, match($0, /[a]/), RLENGTH, match($0, /al/), RLENGTH
  print match($0, "[[:digit:]]+\\.[0-9]"), RLENGTH, match($0, /z+/), RSTART, RLENGTH
  print gensub(/([0-9])([0-9]+)/, "\\2\\1", "g"), gensub(/[0-9]+/, "(&)", 2)
}
END { $0 = 12345; print gsub(/3/, "x"), $0, $1; $0 = 505; print gsub(/[5]/, "5"), $0 + 1 }
-- stdout --
3 blphb 48213 517.93 xbl 9
3 bblphbb 48213 517.93 xbbl 9
2 Lpha 48213 517.93 xL 9
4 5 <48213> alpha <48213> <517>.<93> xal <9>
3 -lph- 48213 517.93 x-l 9
1 alpha # 517.93 xal 9 517.93
1 Alpha 48213 517.93 xal 9
3 xlphx 48213 517.93 xxl 9
24 .a.l.p.h.a. .4.8.2.1.3. .5.1.7...9.3. .x.a.l. .9
4 alpha aN N.N xal N aN
7 7 5 1 1 1 2
13 5 0 0 -1
alpha 82134 175.39 xal 9 alpha 48213 (517).93 xal 9
6 bbnbnb 7 b1b22b333
6 bbbnbbnbb 7 bb1bb22bb333
0 banana 7 a1a22a333
4 3 <7> banana <7> a<1>a<22>a<333>
7 --n-n- 7 -1-22-333
1 banana # a1a22a333 a1a22a333
1 bAnana 7 a1a22a333
6 bxnxnx 7 x1x22x333
18 .b.a.n.a.n.a. .7. .a.1.a.2.2.a.3.3.3
4 banana aN aNaNaN aN
8 8 1 2 1 0 -1
0 -1 0 0 -1
banana 7 a1a22a333 banana 7 a(1)a22a333
0 zz
0 zz
0 zz
0 1  zz
0 zz
0 zz 
0 zz
0 zz
2 .z.z
1 zz aN aN
0 0 -1 0 -1 0 -1
0 -1 1 1 2
zz zz
1 12x45 12x45
2 506
-- case record_states_before_the_store --
A $0 rebuilt after NF or a field was assigned, a number as $0 and a record after OFS changed
are read as $0 reads, and the new text is split again.
-- stdin --
alpha beta gamma
lol a
-- prog --
{ NF = 2; n = gsub(/a/, "b"); print n, NF, $0, $2 }
{ $5 = "zz"; n = sub(/z/, "Y"); print n, NF, $0, $5 }
{ x = $0; $0 = 3.5; n = gsub(/\./, ","); print n, $0, $1 + 0; $0 = x }
{ $0 = x; n = gsub(/q/, "r"); print n, $0 }
{ OFS = "-"; $1 = $1; n = gsub(/-/, "+"); print n, $0, NF; OFS = " " }
{ n = gsub(/l/, "\\&"); m = gsub(/&/, "[&]"); print n, m, $0 }
-- stdout --
3 2 blphb betb betb
1 3 blphb betb   Yz 
1 3,5 3
0 blphb betb   Yz
2-blphb+betb+Yz-1
1 1 b[&]phb+betb+Yz
1 2 lol b b
1 3 lol b   Yz 
1 3,5 3
0 lol b   Yz
2-lol+b+Yz-1
2 2 [&]o[&]+b+Yz
