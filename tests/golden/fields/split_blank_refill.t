split() by blanks into an array it refills: records of one chunk (16 to 63 bytes) and longer,
the field count growing and shrinking between records, elements of every length class, values
held elsewhere left alone, and the two-argument form following FS as it changes.
-- case records_of_one_chunk --
-- prog --
{ n = split($0, a); s = n ":"; for (i = 1; i <= n; i++) s = s "<" a[i] ">"; print s, (n + 1 in a) }
-- stdin --
alpha 1 ab cde 4444 55555
	 x  yz	abc wwww vvvvv uuuuuu ttttttt 
abcdefghijklmnopq r
0123456789 abcde
a b c d e f g h i j k l m n o p q r s t u v w x y z A B C D E F
a b c d e f g h i j k l m n o p q r s t u v w x y z A B C D E F 
p q
-- stdout --
6:<alpha><1><ab><cde><4444><55555> 0
7:<x><yz><abc><wwww><vvvvv><uuuuuu><ttttttt> 0
2:<abcdefghijklmnopq><r> 0
2:<0123456789><abcde> 0
32:<a><b><c><d><e><f><g><h><i><j><k><l><m><n><o><p><q><r><s><t><u><v><w><x><y><z><A><B><C><D><E><F> 0
32:<a><b><c><d><e><f><g><h><i><j><k><l><m><n><o><p><q><r><s><t><u><v><w><x><y><z><A><B><C><D><E><F> 0
2:<p><q> 0
-- case generated_records --
Records of every length to past two chunks, with runs of blanks, tabs and other bytes across
the block and chunk edges, and field counts that change from record to record; the record
itself and a copy of it split the same way.
-- prog --
{ n = split($0, a); s = n ":"; for (i = 1; i <= n; i++) s = s "<" a[i] ">"
  t = $0; m = split(t, b, " "); s2 = m ":"; for (i = 1; i <= m; i++) s2 = s2 "<" b[i] ">"
  print s, (n + 1 in a), (s == s2) }
-- stdin --

	
a 
b		
bbbb
9b	b 
abaaaa
       
a9999999
9bb      
	  aaaaaaa
       9   
 	 	99999999
b	ab         
a             
ba 9           
	9999999999 aaaa
	a        99999  
a 9               
            99b    
                    
                     
																						
b	a                    
	aaaaaaaaa99999999999999
 a   99999999999999999   
a 999999999999999999999999
                           
bbbbbbbbbbbbbbbbbbbbbbab9999
b              b											 9
                     aaaaaaaaa
                       bbbbbbbb
b a  99999999   a 	 	bbb	 	 b 	 
b																					 b9b9      
99a999999999999999999999999       
aab baaaaaaaaaaaaaaaaaaaaaa        
ba9 9999999999999999999999999	      
                999999999999999999999
 a999999999 a                  bb a   
							9   baaaaaaaaaaaaaaaaaaaaaa 9 	 
	 9999999     abbbbbbbbbbbbbbbbbb       
b9aaaaaaaaaaaaaaaaaaaaaaaaa    aaaaaaaaaa
	  a            	9 aaaaaaaaaaaaaaaaaaaaaaa
 	 9                             9									
99abbbbbbbbbbbbbbbbbbbbbbbbbbbb             
	aaa aa   aaaa                          bab a
a9	aaaaa9999999999999999999999bbbbbbbbbb a9abb
 bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb	     
           	 b99 a  bb	        bbbbbbbbbbbbbbbbb
     	 99                          bbbbbbbbbbbbbb
a                        9ab	 b9 9 ba aa          
	                             a   a bb99a	b        
9              ba 		 9	9bbbbbbbbb                   
                      aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
9 bb                 bbbbbbbbbbbbbbbbbbbbbbbbbbbb 				
 	b		bbbbbbb9	99999999999999999 999999999999999ab      
a 	            											aaaaaaaaaaaaaaaaaaaaaabbbbbbbb
	b                       bbbbbbbbbbbbbb9                 
               999	  a 9b	  	a													             99
   abbbbbbbbbbbbbbbbbb99  bbbbbbbbbbbbbbbb                 
  																															a  aaaaaaaaaaaaaaaaaaaaaaaa
aa aba 	                     9		                       aaaaaa
                   ab           	aaaaaaaaaaaaaaa	 aa	 b b9999 
b                      	 aaaaaaaaaaaaaaaaaaaaaaaaa             
 abaabbbbbbbbbbbbbbbbb																								bbbbba  										
b                                   b9  bbbbbbbbbbbbaaaaaaaaaaa 9
9999999999999999999999999bbbbbbbbaaaaaaaaaaaaaaaababbbbbbbbbbbbbbb
ba        ba            9 9999999999999999999999aaaaaaaaaaaaaaaaaaa
b9b bbbbbbbbbbbbbbbbbbbbbba ab	ba9 9  	             9               
  aaaaaaaaaaaaaaab                                  		          b aaa
	   aaaaaaaaaaaaaaaa                            a	 			a9999999999999  
99bb	ab      																							  	                        b99b    
	                                                	9               	9	bbb
   a		  9b 9	 	 		9999999999999aaaaaaaaaaaaaaaaaaaaaaaaaa 	99999999999999
 b	9a9  9	b aaaaaaaaaaaaaaaaaaaaaaaaa b	  	 		9999999999999999999999999999
99 9 b 9                      999999999 	b aaaaaaaaaaaaaaaaaaaaaaaaaabbbbbb
a 																										bbbbbbbbbbbbbbbbbb  						aaaaaaaaaaaaaaaaaaaaaa
abb	99 	99999		b b99b					9a aaaaaaaaaaaaa                                   
													                     			   	bbbbbbbbbbbbbbbbbbbbbbbbb9  aaaaaaa  
b	 a9     														aaaaaa  bb	 bbbbb  aaaaaaaaaaaaaaaaaaaaaaa             
9                    a99        a		 	 9   aaaaaaaaaaaaaaaaaaaaaaaaaa 99999999999
	a 																			b ab9 a      b bbbbbbbbbbbbbbbbbbbbbbbbbb                  
 																												b999999999999999999a999999999999999999999999999b99999
 9  9bbbbbbbbbb     9   b999b9aa9								 ab 	                          99999999999
a	  							 	aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa9999999999999999999a		 														    
                            9a            9999999999999999 bbbbbbbbbbbbb a 9a  bbbbbb
a 	9                             bbbbbbbbbbbbbbbbbbb9 	9b9  9 9																					  
b	b         b b	 9aaaaaaaaaaaaaaaaaaaaaaaaaa                  bbbbbbb     b a9	ba a    
	ba																										  bbbbbbbbbbbbbbbba9a bb																							 bb         
                     9999999999999999  																												ab  a b				           
a									b   aa  999a 	          99                b		b                   baaaaaaaaaaaaaa
                     baa99        	b   9aaaaaaaaaaaaaaaaaaaaaaaaaa9		a b 																		
	        9 999999999999abb bb		abaaaaaaaaa	aba a 9																						 								aaaaaaaaa	b
                         a											                      9ba  9                    bbbbbbbb
                             9	 aaaaaaaaaaaaaaaaaaaaaa            																						b 				
 b99999999999999999999999a9                    ba 999999999bba999999999999   aa  9b            
aa          99	bbbbbbbbbbbbbbbbbbbbbbbbbbb 9999                          9                   aaa
aaaaaaaaaaaaaaaaaaaa ab 	a 	9 9b999 	b	bb  													                  a	b bbb	aaaaaaaaaaaaaaa
	                     9b	a a	 a   99aaaaaaaaaaaaaa	  a	     ba	b          	 bbbbbbbbbbbbbbbbbbbbbb
                9bbbbbbbbb             b9  aaaaaaaaaaaaaaaaaaaa9ab9bbbbbbbbbbbbba a 99 9	   a999999
	bbbbbbbbbbbbbbbbbbbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaa                                             b	999999999999999999999b                  9                          
 9999999999999999999999999999999999999999999999999999					a                                 																													b																													 b             	9
 bbbbbbbbbbbb																							b 9baaaaaaaaaaaaaaaaaaaaaaaaaaaa                   	baba a																					   
  9	                              bb		b   ba   	b9999999999999aaaa	 bb	b                       a  	 999999999999999999999999999999999999
aaaaaaaaaaaaaa abbbbbbbbbbbbbbbbb																                          aaaaaaaaaaaaaa		99999999b 	     	a							
9a	                bbaaaaaaaaaaaaaaaaaaabba99     999999999999                                                                           
9	                         	                            	9                        b 	                       
9             	 a  b bbbbbbbbbbbbbbbbbbbbbbbbbab                          a9bb                                             ba   														a  a				                           										
aaa   ab 9 bbbbbbbbbbbbbbbbbbbbbbbbbbb9 b9                  	b 	9  b                9	aaaaaaaaaa				     
99999999999999999 	 999999999999999999999aaaaaaaaaaaaaaaaaaaaa9a	9a  a9a 9a    9999999 b9	9999999999999999999999
9abbbbbbbbbbbbbbbbbbbbbbbbbbb  a9  b                      bbbbbbbb	9bbbbbbb																													 9aaaaa9a										 
 aa               9 99999	b                           	 9									9               b         	a 99     ab                         9           	b                         
a																								bb	 bb             																					b                                        b 	          abbbbbbbbbbbbbbbbbbbbbbbbbbbbb9											            	            
bbbbbbbbbbbbbbbbbbbbbbbbb 		 	 a  				       bbbbbbbbbbbbbbbbbbbbbbbbbbbbaabbbbbbb9999999999999999999999999                                               a	   9 b      aaaaaaaaaaaaaaaa   
bbba9 	   9 aaaa                                    aaaaa	                              9ab 9999999999999999a ba                 9babb a                      	   	 aaaaaaaaaaaaaaaaaaaa
abaa	 9   aaaaaaaaaaaaaaaaaaaaaa	 9999999999999999999999999999a	 	   b	                  	       b	aaaaaaaaaaaaaaaaa
a                   a   9bb9bbbbbbbbbbbbbbbbbbaaaaaaaaaaaaa									        a								bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb b  9bbbbbbbb9aaaaaaaaaaaaaaaaaaaaa     
	bbbbbbbbbbbbbbbbbbbbbbbbbbb  a9 a 		b 9                          a	 b	     	ba                     ba														
													b a9a                     9	        	b 	b 										                              bbb bb99 		ab bb9	                        
9aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa																				               9         9a  	  9	              	9bb bbbbbbbbbbbbbbbba 9bbbbbbbbbbbbbbbbbbbbba a9                                              
b 	9  a		99                       											9 b 		  b  9 aaaaaaa	              9	ba   																												    aa                a    	  a 	a     b	          9b	 a	b	                      
 9aaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbbbbbbbbb9 b                          b          a b b       
 aaaaaaaaaaaaaaaaaaaaaaaa b  a              99999999999999	baaaaaaaaaaaaaaaaaaaaaaaaaa	a	 	 b    aab								  	                  	 b 		                 a                             9 9 a    
                       bb																										  bbbbbbbbbbbbbbbbbbbbbbbb   	bbbbbbbbbb  										999999999999999999 baa																							 9 	
 		 a 9   bb b                             9a  aa9	999999999999999999999 a																										  9             	 	                     bbbbbbb
                        bbbbbbbb												                           9 ab   9a	bbbbbbbbbbbbbbb  9                  ab99999999	  b    a	                  99bbb99999999999999
                      b	ba9	                                               	a																											9      999999999999999	b9 a    a 	9	                      9aaaaaaaaa    
 	bbba                         9 bbbbbbb  b9  a9 	aaaaaaaaaaa  	9a   9999999999  bbbbbbbb b  b	a    bbbbbbbbbbb
a9 b999999999999999999                b	aaaaaaaaaaaaaaaaaaaaaaaaa	b       		 b9 a9999999999	9	b 	bbbbbbbbbbbbbbbbbbbb  a aaaaaa
		aaaaaaaaaaab                             	aaaaaaaaaaaaaaaaaaaaaaaaa  																												99  9999999999999999999999  bbbbbbbbbbbbb
 bbbbbbbbbbbbbbbbbbbbbbbbbbbaaaaaaaaaaaaaaaaaaaaaaaaaaa9 	b    	 		 																												9999999999  	bbbbbbb																										999999999999
a                    ab9                   aaa                 b	aaaaaaaaaaaaaaaaaaaaaaaaa99999999999                99                 aaaaaaa9a ba	                  bbbbbbbbbbbbb
abb   bb a9 b	                  	b   	aaaaaaaaaaaaaaaaaaaa a	a9                       a aaaaaaa	aab  														    	 a                          a		
 	  b             a                                                     	9aaaaaaaaaaaaaaaaaaaab aaaaaaaaaaaaaaaa
bb abb		9 a9  a                   9aaaaaaaaaaaaaaaaaa  aaaaa                     a                      9999999999999999999                            b            aaaaaaaaaaaaaaaa
 9   9b   b  	99b 	aaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbb  	                    b9a 9 b  	 ba   a       
9999999999999999bbbbbbbbbbbbbbbbbbbb                     	                     	a	ba	aaaaaaaaaaaaaaaaaaaaa
                           9a   99999999999999999999999999999	a                      999999999999999999b	                      
aaaaaaaaaaaaaaaaaaaaaaa aaa9a9 		 																	 	 9 	 aaaaaaaaaaaaaaaaaaaa 9a aaaaaaaaaabbbbbbbbbbbbbbb  	b b b	 	baaa                              											b            	b	9bbbbbbbbbbbbbbbb
abbbbbbbbbbbbbbb                       bbbbbbbbbbbbbbbbbbbbbbb                       		bbbbbbbbbbbbbbbbbbaab  99ba	                   
-- stdout --
0: 0 1
0: 0 1
1:<a> 0 1
1:<b> 0 1
1:<bbbb> 0 1
2:<9b><b> 0 1
1:<abaaaa> 0 1
0: 0 1
1:<a9999999> 0 1
1:<9bb> 0 1
1:<aaaaaaa> 0 1
1:<9> 0 1
1:<99999999> 0 1
2:<b><ab> 0 1
1:<a> 0 1
2:<ba><9> 0 1
2:<9999999999><aaaa> 0 1
2:<a><99999> 0 1
2:<a><9> 0 1
1:<99b> 0 1
0: 0 1
0: 0 1
0: 0 1
2:<b><a> 0 1
1:<aaaaaaaaa99999999999999> 0 1
2:<a><99999999999999999> 0 1
2:<a><999999999999999999999999> 0 1
0: 0 1
1:<bbbbbbbbbbbbbbbbbbbbbbab9999> 0 1
3:<b><b><9> 0 1
1:<aaaaaaaaa> 0 1
1:<bbbbbbbb> 0 1
6:<b><a><99999999><a><bbb><b> 0 1
2:<b><b9b9> 0 1
1:<99a999999999999999999999999> 0 1
2:<aab><baaaaaaaaaaaaaaaaaaaaaa> 0 1
2:<ba9><9999999999999999999999999> 0 1
1:<999999999999999999999> 0 1
4:<a999999999><a><bb><a> 0 1
3:<9><baaaaaaaaaaaaaaaaaaaaaa><9> 0 1
2:<9999999><abbbbbbbbbbbbbbbbbb> 0 1
2:<b9aaaaaaaaaaaaaaaaaaaaaaaaa><aaaaaaaaaa> 0 1
3:<a><9><aaaaaaaaaaaaaaaaaaaaaaa> 0 1
2:<9><9> 0 1
1:<99abbbbbbbbbbbbbbbbbbbbbbbbbbbb> 0 1
5:<aaa><aa><aaaa><bab><a> 0 1
3:<a9><aaaaa9999999999999999999999bbbbbbbbbb><a9abb> 0 1
1:<bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb> 0 1
4:<b99><a><bb><bbbbbbbbbbbbbbbbb> 0 1
2:<99><bbbbbbbbbbbbbb> 0 1
6:<a><9ab><b9><9><ba><aa> 0 1
4:<a><a><bb99a><b> 0 1
4:<9><ba><9><9bbbbbbbbb> 0 1
1:<aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa> 0 1
3:<9><bb><bbbbbbbbbbbbbbbbbbbbbbbbbbbb> 0 1
4:<b><bbbbbbb9><99999999999999999><999999999999999ab> 0 1
2:<a><aaaaaaaaaaaaaaaaaaaaaabbbbbbbb> 0 1
2:<b><bbbbbbbbbbbbbb9> 0 1
5:<999><a><9b><a><99> 0 1
2:<abbbbbbbbbbbbbbbbbb99><bbbbbbbbbbbbbbbb> 0 1
2:<a><aaaaaaaaaaaaaaaaaaaaaaaa> 0 1
4:<aa><aba><9><aaaaaa> 0 1
5:<ab><aaaaaaaaaaaaaaa><aa><b><b9999> 0 1
2:<b><aaaaaaaaaaaaaaaaaaaaaaaaa> 0 1
2:<abaabbbbbbbbbbbbbbbbb><bbbbba> 0 1
4:<b><b9><bbbbbbbbbbbbaaaaaaaaaaa><9> 0 1
1:<9999999999999999999999999bbbbbbbbaaaaaaaaaaaaaaaababbbbbbbbbbbbbbb> 0 1
4:<ba><ba><9><9999999999999999999999aaaaaaaaaaaaaaaaaaa> 0 1
6:<b9b><bbbbbbbbbbbbbbbbbbbbbba><ab><ba9><9><9> 0 1
3:<aaaaaaaaaaaaaaab><b><aaa> 0 1
3:<aaaaaaaaaaaaaaaa><a><a9999999999999> 0 1
3:<99bb><ab><b99b> 0 1
3:<9><9><bbb> 0 1
5:<a><9b><9><9999999999999aaaaaaaaaaaaaaaaaaaaaaaaaa><99999999999999> 0 1
7:<b><9a9><9><b><aaaaaaaaaaaaaaaaaaaaaaaaa><b><9999999999999999999999999999> 0 1
7:<99><9><b><9><999999999><b><aaaaaaaaaaaaaaaaaaaaaaaaaabbbbbb> 0 1
3:<a><bbbbbbbbbbbbbbbbbb><aaaaaaaaaaaaaaaaaaaaaa> 0 1
7:<abb><99><99999><b><b99b><9a><aaaaaaaaaaaaa> 0 1
2:<bbbbbbbbbbbbbbbbbbbbbbbbb9><aaaaaaa> 0 1
6:<b><a9><aaaaaa><bb><bbbbb><aaaaaaaaaaaaaaaaaaaaaaa> 0 1
6:<9><a99><a><9><aaaaaaaaaaaaaaaaaaaaaaaaaa><99999999999> 0 1
6:<a><b><ab9><a><b><bbbbbbbbbbbbbbbbbbbbbbbbbb> 0 1
1:<b999999999999999999a999999999999999999999999999b99999> 0 1
6:<9><9bbbbbbbbbb><9><b999b9aa9><ab><99999999999> 0 1
2:<a><aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa9999999999999999999a> 0 1
6:<9a><9999999999999999><bbbbbbbbbbbbb><a><9a><bbbbbb> 0 1
6:<a><9><bbbbbbbbbbbbbbbbbbb9><9b9><9><9> 0 1
10:<b><b><b><b><9aaaaaaaaaaaaaaaaaaaaaaaaaa><bbbbbbb><b><a9><ba><a> 0 1
4:<ba><bbbbbbbbbbbbbbbba9a><bb><bb> 0 1
4:<9999999999999999><ab><a><b> 0 1
8:<a><b><aa><999a><99><b><b><baaaaaaaaaaaaaa> 0 1
5:<baa99><b><9aaaaaaaaaaaaaaaaaaaaaaaaaa9><a><b> 0 1
9:<9><999999999999abb><bb><abaaaaaaaaa><aba><a><9><aaaaaaaaa><b> 0 1
4:<a><9ba><9><bbbbbbbb> 0 1
3:<9><aaaaaaaaaaaaaaaaaaaaaa><b> 0 1
5:<b99999999999999999999999a9><ba><999999999bba999999999999><aa><9b> 0 1
6:<aa><99><bbbbbbbbbbbbbbbbbbbbbbbbbbb><9999><9><aaa> 0 1
11:<aaaaaaaaaaaaaaaaaaaa><ab><a><9><9b999><b><bb><a><b><bbb><aaaaaaaaaaaaaaa> 0 1
9:<9b><a><a><a><99aaaaaaaaaaaaaa><a><ba><b><bbbbbbbbbbbbbbbbbbbbbb> 0 1
7:<9bbbbbbbbb><b9><aaaaaaaaaaaaaaaaaaaa9ab9bbbbbbbbbbbbba><a><99><9><a999999> 0 1
4:<bbbbbbbbbbbbbbbbbbbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaa><b><999999999999999999999b><9> 0 1
5:<9999999999999999999999999999999999999999999999999999><a><b><b><9> 0 1
5:<bbbbbbbbbbbb><b><9baaaaaaaaaaaaaaaaaaaaaaaaaaaa><baba><a> 0 1
9:<9><bb><b><ba><b9999999999999aaaa><bb><b><a><999999999999999999999999999999999999> 0 1
5:<aaaaaaaaaaaaaa><abbbbbbbbbbbbbbbbb><aaaaaaaaaaaaaa><99999999b><a> 0 1
3:<9a><bbaaaaaaaaaaaaaaaaaaabba99><999999999999> 0 1
3:<9><9><b> 0 1
8:<9><a><b><bbbbbbbbbbbbbbbbbbbbbbbbbab><a9bb><ba><a><a> 0 1
10:<aaa><ab><9><bbbbbbbbbbbbbbbbbbbbbbbbbbb9><b9><b><9><b><9><aaaaaaaaaa> 0 1
8:<99999999999999999><999999999999999999999aaaaaaaaaaaaaaaaaaaaa9a><9a><a9a><9a><9999999><b9><9999999999999999999999> 0 1
6:<9abbbbbbbbbbbbbbbbbbbbbbbbbbb><a9><b><bbbbbbbb><9bbbbbbb><9aaaaa9a> 0 1
12:<aa><9><99999><b><9><9><b><a><99><ab><9><b> 0 1
6:<a><bb><bb><b><b><abbbbbbbbbbbbbbbbbbbbbbbbbbbbb9> 0 1
7:<bbbbbbbbbbbbbbbbbbbbbbbbb><a><bbbbbbbbbbbbbbbbbbbbbbbbbbbbaabbbbbbb9999999999999999999999999><a><9><b><aaaaaaaaaaaaaaaa> 0 1
10:<bbba9><9><aaaa><aaaaa><9ab><9999999999999999a><ba><9babb><a><aaaaaaaaaaaaaaaaaaaa> 0 1
7:<abaa><9><aaaaaaaaaaaaaaaaaaaaaa><9999999999999999999999999999a><b><b><aaaaaaaaaaaaaaaaa> 0 1
7:<a><a><9bb9bbbbbbbbbbbbbbbbbbaaaaaaaaaaaaa><a><bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb><b><9bbbbbbbb9aaaaaaaaaaaaaaaaaaaaa> 0 1
9:<bbbbbbbbbbbbbbbbbbbbbbbbbbb><a9><a><b><9><a><b><ba><ba> 0 1
9:<b><a9a><9><b><b><bbb><bb99><ab><bb9> 0 1
8:<9aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa><9><9a><9><9bb><bbbbbbbbbbbbbbbba><9bbbbbbbbbbbbbbbbbbbbba><a9> 0 1
19:<b><9><a><99><9><b><b><9><aaaaaaa><9><ba><aa><a><a><a><b><9b><a><b> 0 1
6:<9aaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbbbbbbbbb9><b><b><a><b><b> 0 1
13:<aaaaaaaaaaaaaaaaaaaaaaaa><b><a><99999999999999><baaaaaaaaaaaaaaaaaaaaaaaaaa><a><b><aab><b><a><9><9><a> 0 1
6:<bb><bbbbbbbbbbbbbbbbbbbbbbbb><bbbbbbbbbb><999999999999999999><baa><9> 0 1
10:<a><9><bb><b><9a><aa9><999999999999999999999><a><9><bbbbbbb> 0 1
10:<bbbbbbbb><9><ab><9a><bbbbbbbbbbbbbbb><9><ab99999999><b><a><99bbb99999999999999> 0 1
10:<b><ba9><a><9><999999999999999><b9><a><a><9><9aaaaaaaaa> 0 1
13:<bbba><9><bbbbbbb><b9><a9><aaaaaaaaaaa><9a><9999999999><bbbbbbbb><b><b><a><bbbbbbbbbbb> 0 1
12:<a9><b999999999999999999><b><aaaaaaaaaaaaaaaaaaaaaaaaa><b><b9><a9999999999><9><b><bbbbbbbbbbbbbbbbbbbb><a><aaaaaa> 0 1
5:<aaaaaaaaaaab><aaaaaaaaaaaaaaaaaaaaaaaaa><99><9999999999999999999999><bbbbbbbbbbbbb> 0 1
5:<bbbbbbbbbbbbbbbbbbbbbbbbbbbaaaaaaaaaaaaaaaaaaaaaaaaaaa9><b><9999999999><bbbbbbb><999999999999> 0 1
9:<a><ab9><aaa><b><aaaaaaaaaaaaaaaaaaaaaaaaa99999999999><99><aaaaaaa9a><ba><bbbbbbbbbbbbb> 0 1
13:<abb><bb><a9><b><b><aaaaaaaaaaaaaaaaaaaa><a><a9><a><aaaaaaa><aab><a><a> 0 1
4:<b><a><9aaaaaaaaaaaaaaaaaaaab><aaaaaaaaaaaaaaaa> 0 1
11:<bb><abb><9><a9><a><9aaaaaaaaaaaaaaaaaa><aaaaa><a><9999999999999999999><b><aaaaaaaaaaaaaaaa> 0 1
11:<9><9b><b><99b><aaaaaaaaaaaaaaa><bbbbbbbbbbbbbbbbbbbbbbbbbbbb><b9a><9><b><ba><a> 0 1
4:<9999999999999999bbbbbbbbbbbbbbbbbbbb><a><ba><aaaaaaaaaaaaaaaaaaaaa> 0 1
4:<9a><99999999999999999999999999999><a><999999999999999999b> 0 1
13:<aaaaaaaaaaaaaaaaaaaaaaa><aaa9a9><9><aaaaaaaaaaaaaaaaaaaa><9a><aaaaaaaaaabbbbbbbbbbbbbbb><b><b><b><baaa><b><b><9bbbbbbbbbbbbbbbb> 0 1
4:<abbbbbbbbbbbbbbb><bbbbbbbbbbbbbbbbbbbbbbb><bbbbbbbbbbbbbbbbbbaab><99ba> 0 1
-- case values_held_elsewhere --
A value shared with a variable, a number stored into an element and a longer string each keep
their meaning; the refilled elements compare as numbers when they look numeric.
-- prog --
{ n = split($0, a); if (NR == 1) { keep = a[1]; a[2] = 7; a[3] = a[3] "!" }
  else print keep, a[1], a[2], a[3], (a[2] < 10), (a[4] > 9), n }
-- stdin --
first second third fourth
uno 5 tres 10 cinco
-- stdout --
first uno 5 tres 1 1 5
-- case separator_and_source_kinds --
The two-argument form uses FS as it is when split() runs; a field, a parameter's array, a
value that is not the record, a regexp constant of one blank and a blank in a variable split
the same way; two blanks are a regular expression.
-- prog --
function f(arr) { return split($0, arr) }
{ n = split($0, a); print n, a[1], length(a[2]); FS = (NR == 1 ? ":" : " ") }
NR == 2 { m = split($2, b, " "); print m, b[1], b[m]; print $0 }
NR == 3 { k = f(c); t = $0 " tail"; j = split(t, d); print k, c[3], j, d[j], d[1] }
NR == 1 { sp = " "; print split($0, e, / /), e[2], split($0, g, sp), g[3], split(" a  b ", h, "  "), "<" h[1] ">" }
-- stdin --
p:q r:s tuvwxyzabc
p: one  two	three four :y
p:q r:s tuvwxyzabc
-- stdout --
3 p:q 3
3 r:s 3 tuvwxyzabc 2 < a>
3 p 21
4 one four
p: one  two	three four :y
3 p:q 3
3 tuvwxyzabc 4 tail p:q
-- case empty_fs_in_traditional_mode --
-- args --
["--traditional", "@PROG"]
-- prog --
BEGIN { FS = "" } { n = split($0, a); print n, "<" a[1] ">" }
-- stdin --
  a b  c d e f g h i  
-- stdout --
1 <  a b  c d e f g h i  >
-- case one_call_again_and_again --
The same split() of the record again and again, with the record assigned, read by getline and
split by other calls in between.
-- prog --
{ n = split($0, a, " "); print n, a[1], a[n]
  if (NR == 1) { $0 = 0.1 + 0.2; m = split($0, a, " "); print m, a[1] }
  if (NR == 2) { getline; k = split($0, a, / /); print k, a[k] }
  $0 = "u v w"; print split($0, a, " "), a[3] }
-- stdin --
one two three
four five six seven
eight nine
ten
-- stdout --
3 one three
1 0.3
3 w
4 four seven
2 nine
3 w
1 ten ten
3 w
-- case two_argument_call_follows_fs --
One two-argument call, alone in the program, splits each record by FS as it is then.
-- prog --
{ print split($0, a), a[1]; FS = FS == " " ? ":" : " " }
-- stdin --
p:q r:s
p:q r:s
p:q r:s
p:q r:s
-- stdout --
2 p:q
3 p
2 p:q
3 p
-- case same_calls_on_a_field_and_a_constant --
A call that splits a field or a constant, run again and again, splits that operand each time.
-- prog --
BEGIN { FS = ":" }
{ n = split($2, a, " "); print n, a[1] }
END { for (i = 0; i < 3; i++) m = split("x y z", b, " "); print m, b[3] }
-- stdin --
r:s t u:v
w:x:y
p q:z
-- stdout --
3 s
1 x
1 z
3 z
