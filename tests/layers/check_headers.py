#!/usr/bin/env python3
"""Compiles every header under SRC_DIR on its own, so that each one includes what it uses.

Usage: check_headers.py COMPILER SRC_DIR
"""
import concurrent.futures
import os
import pathlib
import subprocess
import sys


def compile_alone(compiler, src, header):
    command = [compiler, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Werror",
               "-I", str(src), "-x", "c++", str(header)]
    done = subprocess.run(command, capture_output=True, text=True)
    return header, done.returncode, done.stderr


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    compiler, src = sys.argv[1], pathlib.Path(sys.argv[2])
    headers = sorted(src.rglob("*.h"))
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for header, status, errors in pool.map(lambda h: compile_alone(compiler, src, h),
                                               headers):
            if status != 0:
                failed += 1
                print(f"{header.relative_to(src)} does not compile on its own:\n{errors}")
    if failed:
        sys.exit(f"{failed} of {len(headers)} headers do not compile on their own")
    print(f"{len(headers)} headers compile on their own")


if __name__ == "__main__":
    main()
