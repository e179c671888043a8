A small interpreter in awk: a reverse-Polish calculator with a stack, user functions,
error reporting to standard error, and a non-zero exit status on bad input.
-- stdin --
3 4 +
2 3 4 * +
10 2 / 3 -
5 1 2 + 4 * + 3 -
2 ^ 3
1 0 /
7 dup *
-- prog --
function push(v) { stack[++sp] = v }
function pop() { if (sp < 1) { err = "stack underflow"; return 0 } return stack[sp--] }
{
  sp = 0; err = ""
  for (i = 1; i <= NF && err == ""; i++) {
    t = $i
    if (t ~ /^[0-9]+$/) push(t + 0)
    else if (t == "+") { b = pop(); a = pop(); push(a + b) }
    else if (t == "-") { b = pop(); a = pop(); push(a - b) }
    else if (t == "*") { b = pop(); a = pop(); push(a * b) }
    else if (t == "/") { b = pop(); a = pop(); if (b == 0) err = "division by zero"; else push(a / b) }
    else if (t == "dup") { a = pop(); push(a); push(a) }
    else err = "bad token " t
  }
  if (err == "" && sp != 1) err = "stack has " sp " items"
  if (err != "") { print "line " NR ": " err > "/dev/stderr"; bad++ }
  else print stack[1]
}
END { exit bad > 0 }
-- stdout --
7
14
2
14
49
-- stderr --
line 5: bad token ^
line 6: division by zero
-- status --
1
