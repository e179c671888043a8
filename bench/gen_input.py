#!/usr/bin/env python3
"""Writes the deterministic benchmark inputs into a directory (default bench/data).

Records are `WORD INT FLOAT WORD INT`, e.g. `gamma 48213 517.93 theta 1042`: words from a
fixed list, the first INT in 1..99999, the FLOAT below 1000 with two decimals, the last INT
the line number. A linear congruential generator makes every run write the same bytes.
"""
import os
import sys

WORDS = ["alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"]


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return self.state >> 33


def records(count, sep):
    rng = Lcg(12345)
    for line in range(1, count + 1):
        w1 = WORDS[rng.next() % 8]
        i1 = rng.next() % 99999 + 1
        f = rng.next() % 100000
        w2 = WORDS[rng.next() % 8]
        yield f"{w1}{sep}{i1}{sep}{f // 100}.{f % 100:02d}{sep}{w2}{sep}{line}\n"


def write(path, lines):
    if os.path.exists(path):
        return
    tmp = path + ".tmp"
    with open(tmp, "w") as out:
        chunk = []
        for text in lines:
            chunk.append(text)
            if len(chunk) == 10000:
                out.write("".join(chunk))
                chunk = []
        out.write("".join(chunk))
    os.rename(tmp, path)


def long_lines(count, width):
    rng = Lcg(99)
    for _ in range(count):
        words = []
        size = 0
        while size < width:
            w = WORDS[rng.next() % 8]
            words.append(w)
            size += len(w) + 1
        yield " ".join(words) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "data")
    big = "--big" in sys.argv
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "small.txt"), records(100000, " "))
    write(os.path.join(out, "large.txt"), records(1100000, " "))
    write(os.path.join(out, "small.csv"), records(100000, ","))
    write(os.path.join(out, "large.csv"), records(1100000, ","))
    write(os.path.join(out, "long_lines.txt"), long_lines(2000, 20000))
    if big:
        write(os.path.join(out, "huge.txt"), records(6500000, " "))


if __name__ == "__main__":
    main()
