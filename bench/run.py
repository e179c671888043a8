#!/usr/bin/env python3
"""Benchmark runner for zelk.

  run.py time  [--zelk BIN] [--runs N] [--big] [NAME..]  wall time against the floors
  run.py count [--zelk BIN] [--jobs N] [NAME..]          instructions per operation (callgrind)

A NAME is a family (all its members) or FAMILY/MEMBER. A family is one task written in
several ways: programs/FAMILY.awk is its first member (named FAMILY), programs/FAMILY.MEMBER.awk
the others, and every member must print what the first prints.

`time` runs every command once per round, interleaved, for N rounds and prints medians,
ratios to `wc -l` and `grep -c`, the peak resident size and a checksum of the output (which
must be the same in every round); by default it times the first member of each record family.
`count` first runs every member once on the small input and stops if one prints something
else than its family's first member, then runs each member under callgrind on the 100000- and
1100000-line inputs and prints (difference) / 1000000: the cost of one record; loop families
take -v n=... instead, and fib compares fib(15) with fib(22) per call. Each family ends with
its worst member and the spread, worst / cheapest.
"""
import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")
PROGS = os.path.join(HERE, "programs")

# family: its kind (what one operation is and how the two runs are told apart)
FAMILIES = {
    "count": "record", "sum_field": "record", "print_field": "record",
    "count_fields": "record", "group_sum": "record", "regex_filter": "record", "gsub": "record",
    "split": "record", "printf": "record", "print_pair": "record", "append": "record",
    "getline": "record", "regex_anchored": "record", "regex_class": "record",
    "regex_dynamic": "record", "index_search": "record", "match_pos": "record",
    "loop_sum": "loop", "loop_array": "loop", "loop_concat": "loop", "call": "loop",
    "array_delete": "loop", "array_int_keys": "loop", "fib": "fib",
}
# The loop families print nothing; the output check adds this rule to show their result.
PROBES = {
    "loop_sum": 'BEGIN { printf "%.17g %d\\n", s, i }',
    "loop_array": "BEGIN { for (k in a) { m++; if (a[k] == k) c++ } print m, c }",
    "loop_concat": "BEGIN { print y }",
    "call": 'BEGIN { printf "%.17g\\n", s }',
}
# kind: (arguments of the small run, of the large run, operations between them, their name)
KINDS = {
    "record": ([os.path.join(DATA, "small.txt")], [os.path.join(DATA, "large.txt")],
               1000000, "record"),
    "loop": (["-v", "n=100000"], ["-v", "n=1100000"], 1000000, "iteration"),
    "fib": (["-v", "N=15"], ["-v", "N=22"], 57313 - 1973, "call"),
}


def members(family):
    """The family's first member, then the others by name (FAMILY.awk itself gives "")."""
    others = [f[len(family) + 1:-len(".awk")] for f in os.listdir(PROGS)
              if f.startswith(family + ".") and f.endswith(".awk")]
    return [family] + sorted(m for m in others if m)


def program(family, member):
    name = family if member == family else f"{family}.{member}"
    return os.path.join(PROGS, name + ".awk")


def label(family, member):
    return family if member == family else f"{family}/{member}"


def select(names):
    """Resolves FAMILY and FAMILY/MEMBER names to (family, member) pairs."""
    chosen = []
    for name in names:
        family, _, member = name.partition("/")
        if family not in FAMILIES:
            sys.exit(f"unknown family {family}; families: {' '.join(FAMILIES)}")
        known = members(family)
        if member and member not in known:
            sys.exit(f"{family} has no member {member}; members: {' '.join(known)}")
        chosen += [(family, m) for m in ([member] if member else known)]
    return chosen


def command(zelk, family, member, large):
    small, big, _, _ = KINDS[FAMILIES[family]]
    return [zelk, "-f", program(family, member)] + (big if large else small)


def ensure_data(big):
    args = [sys.executable, os.path.join(HERE, "gen_input.py"), DATA]
    if big:
        args.append("--big")
    subprocess.run(args, check=True)


def instructions(cmd):
    out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + cmd,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    m = re.search(r"Collected : (\d+)", out.stderr)
    if not m:
        sys.exit("callgrind failed: " + out.stderr[-500:])
    return int(m.group(1))


def output_digest(zelk, family, member):
    cmd = command(zelk, family, member, False)
    if family in PROBES:
        cmd.append("--source=" + PROBES[family])
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if out.returncode != 0:
        sys.exit(f"{label(family, member)} failed with status {out.returncode}: "
                 + out.stderr.decode(errors="replace")[-500:])
    return hashlib.sha1(out.stdout).hexdigest()[:12]


def check(pool, zelk, chosen):
    """Stops unless every chosen member prints on the small input what its family's first
    member prints."""
    pairs = sorted(set(chosen) | {(family, family) for family, _ in chosen})
    digests = dict(zip(pairs, pool.map(lambda p: output_digest(zelk, *p), pairs)))
    wrong = [label(f, m) for f, m in chosen if digests[(f, m)] != digests[(f, f)]]
    if wrong:
        sys.exit("output differs from the family's first member: " + " ".join(wrong))


def count(zelk, names, jobs):
    ensure_data(False)
    chosen = select(names or FAMILIES)
    pool = concurrent.futures.ThreadPoolExecutor(jobs)
    try:
        check(pool, zelk, chosen)
        runs = {pair: [pool.submit(instructions, command(zelk, *pair, large))
                       for large in (False, True)] for pair in chosen}
        for family in dict.fromkeys(f for f, _ in chosen):
            _, _, ops, op = KINDS[FAMILIES[family]]
            print(f"{family} (instructions per {op})")
            cost = {}
            for member in (m for f, m in chosen if f == family):
                small, large = (r.result() for r in runs[(family, member)])
                cost[member] = (large - small) / ops
                print(f"  {member:<16} {cost[member]:>8.1f}", flush=True)
            worst = max(cost, key=cost.get)
            if len(cost) > 1:
                print(f"  worst: {worst} {cost[worst]:.1f}, "
                      f"spread {cost[worst] / min(cost.values()):.2f}", flush=True)
    finally:
        pool.shutdown(cancel_futures=True)


def timed(cmd, out_path):
    """Runs cmd with stdout into a fresh regular file (a floor like grep stops early when it
    sees /dev/null). Returns (seconds, peak resident kB, sha1 of the output)."""
    with open(out_path, "wb") as out:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        seconds = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{' '.join(cmd)} failed with status {proc.returncode}")
    digest = hashlib.sha1()
    with open(out_path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return seconds, usage.ru_maxrss, digest.hexdigest()[:12]


def wall(zelk, names, runs, big):
    ensure_data(big)
    data = os.path.join(DATA, "huge.txt" if big else "large.txt")
    chosen = (select(names) if names else
              [(f, f) for f, kind in FAMILIES.items() if kind == "record"])
    commands = {
        "cat": ["cat", data],
        "wc -l": ["wc", "-l", data],
        "cut -f1": ["cut", "-d", " ", "-f1", data],
        "grep -c": ["grep", "-cE", "eps|the", data],
    }
    for family, member in chosen:
        if FAMILIES[family] != "record":
            sys.exit(f"{family} reads no input; time runs record families only")
        commands[label(family, member)] = [zelk, "-f", program(family, member), data]
    samples = {name: [] for name in commands}
    peak = {name: 0 for name in commands}
    digests = {name: set() for name in commands}
    with tempfile.TemporaryDirectory() as tmp:
        out_path = os.path.join(tmp, "out")
        for _ in range(runs):
            for name, cmd in commands.items():
                seconds, _, digest = timed(cmd, out_path)
                samples[name].append(seconds)
                digests[name].add(digest)
        # Peak resident size in one more round, through GNU time when the machine has it: a
        # child started straight from this interpreter would also count our own pages.
        gnu_time = shutil.which("time") or ("/usr/bin/time" if os.path.exists("/usr/bin/time")
                                             else None)
        for name, cmd in commands.items():
            peak[name] = None
            if gnu_time is not None:
                report = os.path.join(tmp, "rss")
                timed([gnu_time, "-f", "%M", "-o", report] + cmd, out_path)
                with open(report) as f:
                    peak[name] = int(f.read().split()[-1])
    for name, seen in digests.items():
        if len(seen) != 1:
            sys.exit(f"{name}: output differs between runs")
    floor = statistics.median(samples["wc -l"])
    grep = statistics.median(samples["grep -c"])
    print(f"input: {data} ({os.path.getsize(data)} bytes), {runs} runs, medians")
    width = max(map(len, commands)) + 1
    print(f"{'command':<{width}} {'median s':>9} {'x wc -l':>8} {'x grep':>7} {'peak MB':>8}  output")
    for name in commands:
        m = statistics.median(samples[name])
        digest = next(iter(digests[name]))
        rss = f"{peak[name] / 1024:8.1f}" if peak[name] is not None else f"{'-':>8}"
        print(f"{name:<{width}} {m:>9.3f} {m / floor:>8.2f} {m / grep:>7.2f} {rss}  {digest}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("mode", choices=["time", "count"])
    p.add_argument("names", nargs="*", metavar="NAME", help="FAMILY or FAMILY/MEMBER")
    p.add_argument("--zelk", default=os.path.join(HERE, "..", "build", "release", "zelk"))
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--big", action="store_true", help="time on the ~200 MB file")
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2),
                   help="callgrind runs at once (default: half the CPUs)")
    a = p.parse_intermixed_args()
    zelk = os.path.abspath(a.zelk)
    if a.mode == "count":
        count(zelk, a.names, a.jobs)
    else:
        wall(zelk, a.names, a.runs, a.big)


if __name__ == "__main__":
    main()
