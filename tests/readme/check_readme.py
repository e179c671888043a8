#!/usr/bin/env python3
"""Runs the example commands of README.md and compares their output.

Usage: check_readme.py ZELK_BINARY README

In ```console blocks, a line starting with "$ " is a command (run by /bin/sh with `zelk`
standing for the binary under test); the lines up to the next command or the end of the block
are its expected standard output. Prints one line per failure and "N passed, N failed".
"""
import os
import subprocess
import sys
import tempfile


def examples(text):
    block = False
    current = None
    for line in text.splitlines():
        if line.startswith("```"):
            if block and current:
                yield current
            current = None
            block = line.strip() == "```console"
            continue
        if not block:
            continue
        if line.startswith("$ "):
            if current:
                yield current
            current = [line[2:], []]
        elif current:
            current[1].append(line)


def main():
    zelk, readme = os.path.abspath(sys.argv[1]), sys.argv[2]
    with open(readme) as f:
        cases = list(examples(f.read()))
    bindir = tempfile.mkdtemp()
    os.symlink(zelk, os.path.join(bindir, "zelk"))
    env = {"PATH": bindir + os.pathsep + os.environ.get("PATH", ""), "LC_ALL": "C",
           "HOME": "/tmp", "TZ": "UTC"}
    passed = failed = 0
    for command, expected in cases:
        r = subprocess.run(["/bin/sh", "-c", command], env=env, capture_output=True, text=True,
                           timeout=10)
        want = "".join(line + "\n" for line in expected)
        if r.stdout == want and r.returncode == 0:
            passed += 1
        else:
            failed += 1
            print(f"FAIL {command}\n  expected {want!r}\n  got {r.stdout!r} status {r.returncode}"
                  f" stderr {r.stderr!r}")
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed or not cases else 0)


if __name__ == "__main__":
    main()
