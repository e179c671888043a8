#!/usr/bin/env python3
"""Benchmark runner for zelk.

  run.py time  [--zelk BIN] [--runs N]   wall time of every workload against the floors
  run.py count [--zelk BIN] [WORKLOAD..] instructions per record (callgrind)

`time` runs every command once per round, interleaved, for N rounds and prints medians,
ratios to `wc -l` and `grep -c`, the peak resident size and a checksum of the output (which
must be the same in every round). `count` runs each workload under callgrind on the 100000- and
1100000-line inputs and prints (difference) / 1000000: the cost of one record; BEGIN-only
workloads take -v n=... instead, and fib compares fib(15) with fib(22) per call.
"""
import argparse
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

RECORD_WORKLOADS = ["count", "sum_field", "print_field", "count_fields", "group_sum",
                    "regex_filter", "gsub", "split", "printf"]
LOOP_WORKLOADS = ["loop_sum", "loop_array", "loop_concat"]
ALL = RECORD_WORKLOADS + LOOP_WORKLOADS + ["fib"]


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


def count(zelk, names):
    ensure_data(False)
    small = os.path.join(DATA, "small.txt")
    large = os.path.join(DATA, "large.txt")
    print(f"{'workload':<14} {'instr/op':>10}")
    for name in names:
        prog = ["-f", os.path.join(PROGS, name + ".awk")]
        if name in RECORD_WORKLOADS:
            a = instructions([zelk] + prog + [small])
            b = instructions([zelk] + prog + [large])
            per = (b - a) / 1000000
        elif name in LOOP_WORKLOADS:
            a = instructions([zelk, "-v", "n=100000"] + prog)
            b = instructions([zelk, "-v", "n=1100000"] + prog)
            per = (b - a) / 1000000
        else:
            a = instructions([zelk, "-v", "N=15"] + prog)
            b = instructions([zelk, "-v", "N=22"] + prog)
            per = (b - a) / (57313 - 1973)
        print(f"{name:<14} {per:>10.1f}", flush=True)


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


def wall(zelk, runs, big):
    ensure_data(big)
    data = os.path.join(DATA, "huge.txt" if big else "large.txt")
    commands = {
        "cat": ["cat", data],
        "wc -l": ["wc", "-l", data],
        "cut -f1": ["cut", "-d", " ", "-f1", data],
        "grep -c": ["grep", "-cE", "eps|the", data],
    }
    for name in RECORD_WORKLOADS:
        commands[name] = [zelk, "-f", os.path.join(PROGS, name + ".awk"), data]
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
    print(f"{'command':<14} {'median s':>9} {'x wc -l':>8} {'x grep':>7} {'peak MB':>8}  output")
    for name in commands:
        m = statistics.median(samples[name])
        digest = next(iter(digests[name]))
        rss = f"{peak[name] / 1024:8.1f}" if peak[name] is not None else f"{'-':>8}"
        print(f"{name:<14} {m:>9.3f} {m / floor:>8.2f} {m / grep:>7.2f} {rss}  {digest}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("mode", choices=["time", "count"])
    p.add_argument("workloads", nargs="*")
    p.add_argument("--zelk", default=os.path.join(HERE, "..", "build", "release", "zelk"))
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--big", action="store_true", help="time on the ~200 MB file")
    a = p.parse_intermixed_args()
    zelk = os.path.abspath(a.zelk)
    if a.mode == "count":
        count(zelk, a.workloads or ALL)
    else:
        wall(zelk, a.runs, a.big)


if __name__ == "__main__":
    main()
