#!/usr/bin/env python3
"""Golden-case runner: runs zelk on every case under a directory and compares the results.

Usage: run.py ZELK_BINARY DIR [CASE...]

A case file DIR/**/NAME.t is a sequence of sections, each opened by a marker line
"-- KIND [NAME] [MODIFIER...] --". Lines before the first marker are comments.

  -- args --         JSON list of command-line arguments; "@PROG" stands for the prog text.
                     Arguments are UTF-8; "\\udcXX" stands for the single raw byte XX.
  -- prog --         program text. Without an args section the arguments are the program
                     text followed by the operands.
  -- operands --     operands after the program text: a JSON list, or one operand per line.
  -- stdin --        standard input (absent: /dev/null).
  -- file NAME --    a file created in the case's working directory before the run.
  -- env --          JSON object added to the environment (null removes a variable).
  -- close --        JSON list of standard descriptors (0, 1, 2) that zelk starts with closed.
  -- stdout --       expected standard output (always checked; absent means empty).
  -- stderr --       expected standard error (checked only when present).
  -- status --       expected exit status: a number (default 0) or "signal".
  -- after NAME --   expected content of a file the run leaves in the working directory.
  -- case NAME --    starts a named sub-case; sections before the first case marker are
                     shared by every sub-case, which may add to or replace them. Lines right
                     after a case marker are comments.

The text of a section is its lines exactly, each with its newline. Modifiers: "noeol" drops
the final newline; "regex" (on stdout, stderr and after) makes the text a Python regular
expression over bytes that must match the whole output.

Each case runs with a fresh temporary working directory, the environment PATH, HOME=/tmp,
LC_ALL=C, TZ=UTC (plus the sanitizer options and ZELK_PLAIN_EVAL of the caller) and the
case's env, argv[0] "zelk", and a time limit of 10 seconds (the environment variable
GOLDEN_TIMEOUT overrides it). A sanitizer report on standard error always fails. Prints one
line per failure, followed by a diff, then "N passed, N failed"; exits 1 when any case
failed.
"""

import difflib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

TIMEOUT = float(os.environ.get("GOLDEN_TIMEOUT", "10"))
KINDS_PLAIN = {"args", "prog", "operands", "stdin", "env", "close", "stdout", "stderr",
               "status"}
KINDS_NAMED = {"file", "after", "case"}
MODIFIERS = {"noeol", "regex"}
MARKER = re.compile(rb"^-- (.+) --$")
NOTE = "\0"  # marks a problem text that only adds information to the others
SANITIZER_REPORT = re.compile(rb"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error: ")


class CaseError(Exception):
    """A malformed case file."""


class Section:
    def __init__(self, kind, name, modifiers, lineno):
        self.kind = kind
        self.name = name
        self.modifiers = modifiers
        self.lineno = lineno
        self.lines = []

    def text(self):
        data = b"".join(self.lines)
        if "noeol" in self.modifiers and data.endswith(b"\n"):
            data = data[:-1]
        return data

    def key(self):
        return (self.kind, self.name)


def parse_file(path):
    """Returns a list of (case name or None, {key: Section}) pairs."""
    with open(path, "rb") as f:
        raw = f.read()
    lines = raw.splitlines(keepends=True)
    common = {}
    cases = []
    current = common
    section = None
    for lineno, line in enumerate(lines, 1):
        m = MARKER.match(line.rstrip(b"\n"))
        if not m:
            if section is not None:
                section.lines.append(line)
            continue
        words = m.group(1).decode("utf-8", "surrogateescape").split()
        kind = words[0]
        rest = words[1:]
        name = None
        if kind in KINDS_NAMED:
            if not rest:
                raise CaseError(f"line {lineno}: '{kind}' needs a name")
            name, rest = rest[0], rest[1:]
        elif kind not in KINDS_PLAIN:
            raise CaseError(f"line {lineno}: unknown section '{kind}'")
        for mod in rest:
            if mod not in MODIFIERS:
                raise CaseError(f"line {lineno}: unknown modifier '{mod}'")
        if "regex" in rest and kind not in ("stdout", "stderr", "after"):
            raise CaseError(f"line {lineno}: 'regex' applies only to expected output")
        if kind == "case":
            if any(c[0] == name for c in cases):
                raise CaseError(f"line {lineno}: duplicate case '{name}'")
            current = {}
            cases.append((name, current))
            section = None
            continue
        section = Section(kind, name, set(rest), lineno)
        if section.key() in current:
            raise CaseError(f"line {lineno}: duplicate section '{m.group(1).decode()}'")
        current[section.key()] = section
    if not cases:
        return [(None, common)]
    merged = []
    for name, own in cases:
        sections = dict(common)
        sections.update(own)
        merged.append((name, sections))
    return merged


def parse_json(section, expected_type):
    try:
        value = json.loads(section.text().decode("utf-8"))
    except (ValueError, UnicodeDecodeError) as e:
        raise CaseError(f"line {section.lineno}: bad JSON in '{section.kind}': {e}")
    if not isinstance(value, expected_type):
        raise CaseError(f"line {section.lineno}: '{section.kind}' has the wrong JSON type")
    return value


def build_argv(sections):
    prog = sections.get(("prog", None))
    prog_text = prog.text() if prog is not None else None
    if ("args", None) in sections:
        args = parse_json(sections[("args", None)], list)
        if ("operands", None) in sections:
            raise CaseError("'args' and 'operands' are exclusive")
    else:
        if prog_text is None:
            raise CaseError("a case needs 'args' or 'prog'")
        args = ["@PROG"]
        operands = sections.get(("operands", None))
        if operands is not None:
            text = operands.text()
            if text.lstrip().startswith(b"["):
                args += parse_json(operands, list)
            else:
                if text.endswith(b"\n"):
                    text = text[:-1]
                args += [line.decode("utf-8", "surrogateescape") for line in text.split(b"\n")]
    argv = [b"zelk"]
    for a in args:
        if not isinstance(a, str):
            raise CaseError("arguments must be strings")
        if a == "@PROG":
            if prog_text is None:
                raise CaseError("'@PROG' used without a 'prog' section")
            argv.append(prog_text)
        else:
            argv.append(a.encode("utf-8", "surrogateescape"))
    return argv


def build_env(sections):
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": "/tmp",
        "LC_ALL": "C",
        "TZ": "UTC",
    }
    for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "ZELK_PLAIN_EVAL"):
        if name in os.environ:
            env[name] = os.environ[name]
    if ("env", None) in sections:
        for k, v in parse_json(sections[("env", None)], dict).items():
            if v is None:
                env.pop(k, None)
            elif isinstance(v, str):
                env[k] = v
            else:
                raise CaseError("env values must be strings or null")
    return env


def closed_descriptors(sections):
    if ("close", None) not in sections:
        return []
    fds = parse_json(sections[("close", None)], list)
    if any(fd not in (0, 1, 2) or isinstance(fd, bool) for fd in fds):
        raise CaseError("'close' lists only the descriptors 0, 1 and 2")
    return fds


def expected_status(sections):
    s = sections.get(("status", None))
    if s is None:
        return 0
    text = s.text().strip()
    if text == b"signal":
        return "signal"
    try:
        return int(text)
    except ValueError:
        raise CaseError(f"line {s.lineno}: bad status '{text.decode(errors='replace')}'")


def show(data):
    return data.decode("utf-8", "backslashreplace")


def compare(what, section, actual, problems):
    expected = section.text()
    if "regex" in section.modifiers:
        try:
            ok = re.fullmatch(expected, actual) is not None
        except re.error as e:
            raise CaseError(f"line {section.lineno}: bad regex: {e}")
        if not ok:
            problems.append(f"{what} does not match /{show(expected)}/; got:\n"
                            + indent(show(actual)))
        return
    if expected != actual:
        diff = difflib.unified_diff(
            show(expected).splitlines(keepends=True), show(actual).splitlines(keepends=True),
            "expected", "actual")
        text = "".join(line if line.endswith("\n") else line + "\\ (no newline)\n"
                       for line in diff)
        problems.append(f"{what} differs:\n" + indent(text))


def indent(text):
    return "".join("    " + line + ("" if line.endswith("\n") else "\n")
                   for line in text.splitlines(keepends=True)) or "    (empty)\n"


def run_case(zelk, sections):
    """Returns a list of problem texts (empty when the case passed)."""
    argv = build_argv(sections)
    env = build_env(sections)
    want_status = expected_status(sections)
    closed = closed_descriptors(sections)
    stdin = sections.get(("stdin", None))
    cwd = tempfile.mkdtemp(prefix="zelk-golden-")
    try:
        for (kind, name), sec in sections.items():
            if kind != "file":
                continue
            path = os.path.join(cwd, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(sec.text())
        proc = subprocess.Popen(
            argv, executable=zelk, cwd=cwd, env=env,
            stdin=subprocess.PIPE if stdin is not None else subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True,
            preexec_fn=(lambda: [os.close(fd) for fd in closed]) if closed else None)
        try:
            out, err = proc.communicate(stdin.text() if stdin is not None else None,
                                        timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            proc.communicate()
            return [f"timed out after {TIMEOUT:g} s"]
        finally:
            # Kill anything the case left running in its process group.
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        problems = []
        if SANITIZER_REPORT.search(err):
            problems.append("sanitizer report:\n" + indent(show(err)))
        rc = proc.returncode
        if want_status == "signal":
            if rc >= 0:
                problems.append(f"status {rc}, expected termination by a signal")
        elif rc != want_status:
            got = f"signal {-rc}" if rc < 0 else f"status {rc}"
            problems.append(f"{got}, expected status {want_status}")
        out_sec = sections.get(("stdout", None)) or Section("stdout", None, set(), 0)
        compare("stdout", out_sec, out, problems)
        if ("stderr", None) in sections:
            compare("stderr", sections[("stderr", None)], err, problems)
        for (kind, name), sec in sorted(sections.items(), key=lambda kv: str(kv[0])):
            if kind != "after":
                continue
            path = os.path.join(cwd, name)
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except OSError as e:
                problems.append(f"file {name}: {e.strerror}")
                continue
            compare(f"file {name}", sec, data, problems)
        if problems and ("stderr", None) not in sections and err:
            problems.append(NOTE + "stderr was:\n" + indent(show(err)))
        return problems
    finally:
        shutil.rmtree(cwd, ignore_errors=True)


def main():
    if len(sys.argv) < 3:
        sys.stderr.write("usage: run.py ZELK_BINARY DIR [CASE...]\n")
        return 2
    zelk = os.path.abspath(sys.argv[1])
    root = sys.argv[2]
    wanted = sys.argv[3:]
    if not os.access(zelk, os.X_OK):
        sys.stderr.write(f"run.py: {zelk}: not an executable\n")
        return 2
    files = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for fn in sorted(filenames):
            if fn.endswith(".t"):
                files.append(os.path.join(dirpath, fn))
    passed = failed = 0
    used = set()
    for path in files:
        rel = os.path.relpath(path, root)
        stem = rel[:-2]
        try:
            cases = parse_file(path)
        except (CaseError, OSError) as e:
            if not wanted or any(w in (stem, rel) or w.startswith(stem + ":") for w in wanted):
                print(f"FAIL {rel}: {e}")
                failed += 1
                used.update(w for w in wanted if w in (stem, rel) or w.startswith(stem + ":"))
            continue
        for name, sections in cases:
            label = rel if name is None else f"{rel}:{name}"
            if wanted:
                keys = {stem, rel} | ({f"{stem}:{name}", f"{rel}:{name}"} if name else set())
                hits = keys.intersection(wanted)
                if not hits:
                    continue
                used.update(hits)
            try:
                problems = run_case(zelk, sections)
            except CaseError as e:
                problems = [f"bad case: {e}"]
            if problems:
                failed += 1
                heads = [p.split("\n", 1)[0].rstrip(":;") for p in problems
                         if not p.startswith(NOTE)]
                print(f"FAIL {label}: " + "; ".join(heads))
                for p in problems:
                    if "\n" in p:
                        head, body = p.lstrip(NOTE).split("\n", 1)
                        sys.stdout.write(f"  {head}\n{body}")
            else:
                passed += 1
    for w in wanted:
        if w not in used:
            print(f"FAIL {w}: no such case")
            failed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
