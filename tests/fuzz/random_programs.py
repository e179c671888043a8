#!/usr/bin/env python3
"""Runs random whole programs through a zelk binary and reports the ones that end badly.

Usage: random_programs.py ZELK_BINARY [FIRST_SEED [COUNT [WORK_DIR [REFERENCE_BINARY|plain]]]]

Where the run target (fuzz_run) leaves loops, user functions and getline out, these programs
have them all: two functions (one calling the other, neither recursive), counted `for` and
`while` loops, `for (k in a)` with deletions inside, getline from a file, patterns and
ranges, next, nextfile and exit, over two input files. Each seed gives one program; it runs
in each of the default, --posix, --traditional and --lint modes chosen by the seed.

A run is a fault when it ends by a signal or its standard error shows a sanitizer report or
an internal error. The programs cannot loop forever, but a value can grow by compounding
(`gsub("", "(", s)` doubles s on every call), so a run that outlives the time limit (30 s)
is reported as well, to be looked at rather than taken for a hang. The program of each such
run is kept as WORK_DIR/fault-SEED.prog and its diagnostics printed; the exit status is 1
when there was one. Build zelk with -DZELK_SANITIZE=ON for the
sanitizer checks.

With REFERENCE_BINARY, an earlier build of zelk, every program also runs through it, and a
run whose standard output, standard error or exit status differs from the reference's is
a fault too: the check that a change meant to be invisible (an optimisation) is. The word
`plain` in its place runs every program through ZELK_BINARY once more with ZELK_PLAIN_EVAL
set, the evaluation without the prepare step's decisions, which must agree with it.
"""

import os
import random
import subprocess
import sys
import tempfile

SCALARS = ["x", "y", "s", "n", "i", "k"]
TARGETS = SCALARS + [
    "arr[1]", "NF", "NR", "FNR", "FS", "OFS", "ORS", "RS", "$0", "$1", "$2", "$NF", "$(i+1)",
    "a[i]", 'a["k"]', "b[x,y]", "SUBSEP", "CONVFMT", "OFMT", "RSTART", "RLENGTH",
    "IGNORECASE", "RT", "FIELDWIDTHS", 'ENVIRON["HOME"]', "ARGIND", "FILENAME", "ERRNO",
]
STRINGS = [
    '"a b"', '"2 4 6"', '"\\t"', '"\\n"', '"["', '"("', '"*"', '"^"', '"1e400"', '"-nan"',
    '"+inf"', '" 12 "', '"x:y"', '""', '"3.5e1"', '"0x10"', '"a.b.c"', '"\\\\"', '"%d%s"',
    '"A"',
]
NUMBERS = ["1", "0", "-1", "2.5", "1e3", "1e300"]
REGEXPS = ['/a/', '/[a-c]+/', '/^x/', '/(a|b)*c$/', '/\\</', '/.*/', '/[[:digit:]]+/',
           '"[ :]+"', '""', '/x*/']
FORMATS = ['"%d"', '"%5.2f|%s"', '"%c%c"', '"%*d"', '"%-10s|"', '"%x %o"']
OPERATORS = ["+", "-", "*", "/", "%", "^", "<", "<=", "==", "!=", "&&", "||", "~", "!~", " "]
DATA = "a b c\n1 2 3\n\nx:y:z\n  lead trail \n4.5 0x1A -7e1\n"
MODES = [[], [], ["--posix"], ["--traditional"], ["--lint"]]


class Generator:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.calls = True  # whether expressions may call the functions
        self.prefix = "m"  # loop counters: one set for the rules, one for the functions

    def expr(self, d=0):
        r = self.r
        if d > 3:
            return r.choice(SCALARS + STRINGS + NUMBERS)
        c = r.randint(0, 17)
        e = lambda: self.expr(d + 1)
        if c == 0:
            return r.choice(TARGETS)
        if c == 1:
            return r.choice(STRINGS)
        if c == 2:
            return "(%s %s %s)" % (e(), r.choice(OPERATORS), e())
        if c == 3:
            name = r.choice(["length", "int", "sqrt", "exp", "log", "sin", "toupper", "tolower"])
            return "%s(%s)" % (name, e())
        if c == 4:
            return "substr(%s, %s, %s)" % (e(), e(), e())
        if c == 5:
            return "index(%s, %s)" % (e(), e())
        if c == 6:
            return "split(%s, %s, %s)" % (e(), r.choice("abc"), r.choice(REGEXPS))
        if c == 7:
            target = r.choice(SCALARS + ["a[i]", "$0", "$2"])
            return "%s(%s, %s, %s)" % (r.choice(["sub", "gsub"]), r.choice(REGEXPS), e(), target)
        if c == 8:
            return "match(%s, %s)" % (e(), r.choice(REGEXPS))
        if c == 9:
            return "sprintf(%s, %s, %s)" % (r.choice(FORMATS), e(), e())
        if c == 10 and self.calls:
            return "%s(%s, %s)" % (r.choice("fg"), e(), r.choice("abc"))
        if c == 11:
            return "(%s = %s)" % (r.choice(TARGETS), e())
        if c == 12:
            return "%s%s" % (r.choice(SCALARS + ["a[i]", "$1"]), r.choice(["++", "--"]))
        if c == 13:
            return "((%s) in %s)" % (e(), r.choice("ab"))
        if c == 14:
            repl = r.choice(['"<\\\\0>"', '"&&"', '"\\\\1"'])
            return "gensub(%s, %s, %s, %s)" % (r.choice(REGEXPS), repl, r.choice(['"g"', "1", "2"]), e())
        if c == 15:
            return '(getline %s < "data.txt")' % r.choice(["", "x", "$2", "a[i]"])
        if c == 16:
            return "(%s ? %s : %s)" % (e(), e(), e())
        return r.choice(NUMBERS)

    def stmt(self, d=0, in_loop=False, in_function=False):
        r = self.r
        if d > 2:
            return "%s = %s" % (r.choice(TARGETS), self.expr(2))
        s = lambda: self.stmt(d + 1, True, in_function)
        c = r.randint(0, 14)
        if c <= 2:
            return "%s = %s" % (r.choice(TARGETS), self.expr())
        if c == 3:
            return "print %s, %s" % (self.expr(), self.expr())
        if c == 4:
            return "printf %s, %s" % (r.choice(['"%s\\n"', '"%d|%5.1f\\n"', '"%c"']), self.expr())
        if c == 5:
            return "if (%s) { %s } else { %s }" % (
                self.expr(), self.stmt(d + 1, in_loop, in_function),
                self.stmt(d + 1, in_loop, in_function))
        if c == 6:
            v = "%sj%d" % (self.prefix, d)
            return "for (%s = 0; %s < %d; %s++) { %s }" % (v, v, r.randint(0, 4), v, s())
        if c == 7:
            body = r.choice(["delete a[k]", "delete a", 'a[k "x"] = 1', s()])
            return "for (k in %s) { %s }" % (r.choice("ab"), body)
        if c == 8:
            return "delete %s" % r.choice(["a", "a[i]", "b[x,y]"])
        if c == 9 and in_loop:
            return r.choice(["break", "continue"])
        if c == 10 and in_function:
            return "return %s" % self.expr()
        if c == 11 and not in_function and r.random() < 0.3:
            return r.choice(["next", "nextfile", "exit %s" % self.expr(3)])
        if c == 12:
            return "n = split(%s, %s)" % (self.expr(), r.choice("ab"))
        if c == 13:
            v = "%sw%d" % (self.prefix, d)
            return "%s = 3; while (%s-- > 0) { %s }" % (v, v, s())
        return self.expr()

    def block(self, in_function=False):
        count = self.r.randint(1, 4)
        return "{ " + "; ".join(self.stmt(0, False, in_function) for _ in range(count)) + " }"

    def program(self):
        r = self.r
        self.calls, self.prefix = False, "f"
        lines = ["function f(p, arr,   l) %s" % self.block(True)]
        self.calls, self.prefix = True, "m"
        lines.append("function g(p, arr) { if (depth++ < 3) f(p, arr); depth--; return length(arr) }")
        if r.random() < 0.7:
            lines.append("BEGIN " + self.block())
        for _ in range(r.randint(0, 3)):
            pattern = r.choice(["", "NR==2 ", "/a/ ", "$1 ", "NR==1,/x/ ", "!/b/ ", "(NF > 2) "])
            lines.append(pattern + self.block())
        if r.random() < 0.7:
            lines.append("END " + self.block())
        return "\n".join(lines) + "\n", r.choice(MODES)


def run_program(zelk, mode, prog, work, plain=False):
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    env.pop("ZELK_PLAIN_EVAL", None)
    if plain:
        env["ZELK_PLAIN_EVAL"] = "1"
    return subprocess.run([zelk] + mode + ["-f", prog, "data.txt", "data.txt"], cwd=work,
                          capture_output=True, timeout=30, stdin=subprocess.DEVNULL, env=env)


def run_one(zelk, seed, work, reference=None):
    text, mode = Generator(seed).program()
    prog = os.path.join(work, "current.prog")
    with open(prog, "w") as f:
        f.write(text)
    try:
        r = run_program(zelk, mode, prog, work)
    except subprocess.TimeoutExpired:
        return "time limit exceeded", text
    err = r.stderr.decode("latin-1")
    if r.returncode < 0:
        return "signal %d: %s" % (-r.returncode, err[-600:]), text
    for sign in ("Sanitizer", "runtime error", "internal error"):
        if sign in err:
            return err[-600:], text
    if reference is not None:
        try:
            if reference == "plain":
                ref = run_program(zelk, mode, prog, work, plain=True)
            else:
                ref = run_program(reference, mode, prog, work)
        except subprocess.TimeoutExpired:
            return None, text
        for what, got, want in (("status", r.returncode, ref.returncode),
                                ("stdout", r.stdout, ref.stdout), ("stderr", r.stderr, ref.stderr)):
            if got != want:
                return "%s differs from the reference" % what, text
    return None, text


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    zelk = os.path.abspath(sys.argv[1])
    first = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    work = sys.argv[4] if len(sys.argv) > 4 else tempfile.mkdtemp(prefix="zelk-random-")
    reference = None
    if len(sys.argv) > 5:
        reference = "plain" if sys.argv[5] == "plain" else os.path.abspath(sys.argv[5])
    os.makedirs(work, exist_ok=True)
    with open(os.path.join(work, "data.txt"), "w") as f:
        f.write(DATA)
    faults = 0
    for seed in range(first, first + count):
        problem, text = run_one(zelk, seed, work, reference)
        if problem is not None:
            faults += 1
            with open(os.path.join(work, "fault-%d.prog" % seed), "w") as f:
                f.write(text)
            print("seed %d: %s" % (seed, problem.strip()))
    print("%d programs, %d faults; programs in %s" % (count, faults, work))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
