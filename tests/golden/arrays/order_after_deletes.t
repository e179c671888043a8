For-in order after deletions, re-insertions, growth and refills: the order that the bucket
chains give, whatever the lists and indexes behind them.
-- case reinserted_keys_go_to_the_front_of_their_chains --
Deleted keys that come back are newest in their chains, also where other keys were deleted.
-- prog --
BEGIN { split("a b c d e f g h i j k l m n o p q r s t", w)
        for (i = 1; i <= 20; i++) a[w[i]] = i
        delete a["c"]; delete a["p"]; delete a["a"]; a["c"] = 1; a["zz"] = 2; a["a"] = 3
        for (k in a) printf "%s ", k; print "" }
-- stdout --
h i j k l m a n o b c q d zz r e s f t g 
-- case deletes_then_growths_then_more_keys --
Keys filled through two growths, a third of them deleted, then more keys.
-- prog --
BEGIN { for (i = 0; i < 1500; i++) a[i] = i
        for (i = 0; i < 1500; i += 3) delete a[i]
        for (i = 1500; i < 1600; i++) a["x" i] = i
        for (k in a) if (++n <= 24) printf "%s ", k; print n }
-- stdout --
740 781 80 700 782 742 701 40 743 82 41 784 83 470 703 785 745 704 43 430 746 85 472 44 1100
-- case scan_between_fills_and_deletes --
A scan in the middle of filling, then more growth and deletions.
-- prog --
BEGIN { for (i = 0; i < 200; i++) { a[i] = i; if (i % 5 == 0) delete a[i / 5] }
        for (k in a) if (++n <= 12) printf "%s ", k; print n
        for (i = 200; i < 12000; i++) a[i] = i
        for (i = 0; i < 12000; i += 7) delete a[i]
        n = 0; for (k in a) if (++n <= 12) printf "%s ", k; print n }
-- stdout --
110 111 112 113 114 115 116 117 130 118 131 132 160
2621 2622 2623 2624 11280 6500 11281 6501 2626 11282 6502 2627 10251
-- case integer_and_text_spellings_meet --
Integer, text and number spellings of one subscript name one element; "03", "-0" and "+3" are other texts.
-- prog --
BEGIN { a[1] = "n"; a["2"] = "s"; a[3.0] = "f"; a["03"] = "z"; a[-4] = "m"; a["-0"] = "q"
        delete a["1"]; a[1] = "again"; delete a[2]; a["2"] = "back"
        for (k in a) printf "%s=%s ", k, a[k]; print ("3" in a), ((1 + 2) in a), ("+3" in a) }
-- stdout --
-0=q -4=m 03=z 1=again 2=back 3=f 1 1 0
-- case refills_of_several_arrays_and_a_local_one --
Two arrays refilled by turns, a function's local array, and a refill after delete.
-- prog --
function f(s,   p, k, o) { split(s, p); for (k in p) o = o k p[k]; return o }
BEGIN { for (r = 0; r < 3; r++) { split("a b c d" substr(" e f", 1, 2 * r), x); split("p q", y)
          o = ""; for (k in x) o = o k x[k]; for (k in y) o = o k y[k]; print o, f("u v w" substr(" t", 1, 2 * r)) }
        delete x; for (i = 1; i <= 6; i++) x[i] = i * i; for (k in x) printf "%s=%s ", k, x[k]; print "" }
-- stdout --
4d1a2b3c1p2q 1u2v3w
4d5e1a2b3c1p2q 4t1u2v3w
4d5e6f1a2b3c1p2q 4t1u2v3w
4=16 5=25 6=36 1=1 2=4 3=9 
