Comma-separated fields: reorder columns with a tab OFS, skip the header, assign a field so the
record is rebuilt, and sum a column.
-- stdin --
id,name,qty
1,bolt,40
2,nut,125
3,washer,7
-- prog --
BEGIN { FS = ","; OFS = "\t" }
NR == 1 { next }
{ sum += $3; $1 = "#" $1; print $2, $3; last = $0 }
END { print "sum", sum; print last; print NF }
-- stdout --
bolt	40
nut	125
washer	7
sum	172
#3	washer	7
3
