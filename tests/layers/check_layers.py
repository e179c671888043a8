#!/usr/bin/env python3
"""Fails when a folder of src/ includes a header of a folder above it in the layer order.

Usage: check_layers.py SRC_DIR
"""
import pathlib
import re
import sys

# From the bottom up; a folder may include its own headers and those of the folders before it.
LAYERS = ["common", "values", "regex", "arrays", "fields", "io", "interp", "builtins",
          "frontend", "driver"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"')


def violations(src):
    rank = {name: i for i, name in enumerate(LAYERS)}
    found = []
    folders = sorted(p for p in src.iterdir() if p.is_dir())
    for folder in folders:
        if folder.name not in rank:
            found.append(f"{folder.name}/: a folder with no place in the layer order")
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".cc", ".def"):
                continue
            for number, line in enumerate(path.read_text().splitlines(), 1):
                m = INCLUDE.match(line)
                if m is None:
                    continue
                target = m.group(1)
                if target not in rank:
                    found.append(f"{path.relative_to(src)}:{number}: includes {target}/, "
                                 "a folder with no place in the layer order")
                elif rank[target] > rank[folder.name]:
                    found.append(f"{path.relative_to(src)}:{number}: {folder.name}/ includes "
                                 f"{target}/, which is above it")
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    found = violations(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} includes against the layer order {' < '.join(LAYERS)}")
        sys.exit(1)


if __name__ == "__main__":
    main()
