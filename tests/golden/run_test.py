#!/usr/bin/env python3
"""Checks the golden-case runner against a stand-in binary: every kind of mismatch must be
reported as a failure, and matching cases must pass. Usage: run_test.py"""

import os
import subprocess
import sys
import tempfile
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))

# The stand-in: prints its arguments one per line, then acts on the first one.
FAKE = r"""#!/bin/sh
for a in "$@"; do printf '[%s]\n' "$a"; done
case "$1" in
  cat) cat ;;
  err) printf 'oops\n' >&2; exit 3 ;;
  env) printf '%s|%s|%s|%s|%s\n' "$HOME" "$LC_ALL" "$TZ" "${EXTRA-unset}" "${GONE-unset}" ;;
  pwd) ls ;;
  write) printf 'x\ny' > out.txt ;;
  sleep) sleep 5 ;;
  abort) kill -ABRT $$ ;;
  asan) printf '==1==ERROR: AddressSanitizer: heap-use-after-free\n' >&2 ;;
  fds) for fd in 0 1 2; do if (: >&"$fd"); then echo "$fd open"; else echo "$fd closed"; fi; done ;;
esac
"""

CASES = {
    "pass.t": """\
        Cases that must pass.
        -- file data.txt --
        d
        -- case argv_and_prog --
        -- args --
        ["@PROG", "a b", ""]
        -- prog noeol --
        cat
        -- stdin --
        in
        -- stdout --
        [cat]
        [a b]
        []
        in
        -- case operands_lines --
        -- prog noeol --
        err
        -- operands --
        x
        y
        -- stdout --
        [err]
        [x]
        [y]
        -- stderr --
        oops
        -- status --
        3
        -- case environment --
        -- args --
        ["env"]
        -- env --
        {"EXTRA": "e", "GONE": null}
        -- stdout --
        [env]
        /tmp|C|UTC|e|unset
        -- case files_and_after --
        -- args --
        ["write"]
        -- stdout regex --
        \\[wr.te\\]
        -- after out.txt noeol --
        x
        y
        -- case fresh_directory --
        -- args --
        ["pwd"]
        -- stdout --
        [pwd]
        data.txt
        -- case closed_descriptors --
        -- args --
        ["fds"]
        -- close --
        [0, 2]
        -- stdout --
        [fds]
        0 closed
        1 open
        2 closed
        -- case signal --
        -- args --
        ["abort"]
        -- stdout --
        [abort]
        -- status --
        signal
        """,
    "fail.t": """\
        Every case here must be reported.
        -- args --
        ["err"]
        -- case stdout_differs --
        -- stdout --
        [wrong]
        -- case stdout_missing_newline --
        -- stdout noeol --
        [err]
        -- case stderr_differs --
        -- stdout --
        [err]
        -- stderr --
        other
        -- status --
        3
        -- case status_differs --
        -- stdout --
        [err]
        -- case not_a_signal --
        -- stdout --
        [err]
        -- status --
        signal
        -- case regex_no_match --
        -- stdout regex --
        \\[e\\]
        -- status --
        3
        -- case after_missing --
        -- stdout --
        [err]
        -- status --
        3
        -- after nothing.txt --
        -- case after_differs --
        -- args --
        ["write"]
        -- stdout --
        [write]
        -- after out.txt --
        x
        y
        -- case timeout --
        -- args --
        ["sleep"]
        -- case sanitizer_report --
        -- args --
        ["asan"]
        -- stdout --
        [asan]
        """,
    "bad.t": """\
        -- stdout --
        -- bogus --
        """,
}

EXPECTED_FAILURES = [
    "FAIL bad.t: line 2: unknown section 'bogus'",
    "FAIL fail.t:stdout_differs: status 3, expected status 0; stdout differs",
    "FAIL fail.t:stdout_missing_newline: status 3, expected status 0; stdout differs",
    "FAIL fail.t:stderr_differs: stderr differs",
    "FAIL fail.t:status_differs: status 3, expected status 0",
    "FAIL fail.t:not_a_signal: status 3, expected termination by a signal",
    "FAIL fail.t:regex_no_match: stdout does not match /\\[e\\]",
    "FAIL fail.t:after_missing: file nothing.txt: No such file or directory",
    "FAIL fail.t:after_differs: file out.txt differs",
    "FAIL fail.t:timeout: timed out after 1 s",
    "FAIL fail.t:sanitizer_report: sanitizer report",
]


def run(args, env=None):
    p = subprocess.run([sys.executable, os.path.join(HERE, "run.py")] + args,
                       capture_output=True, text=True, env=env)
    return p.returncode, p.stdout


def main():
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        fake = os.path.join(tmp, "fake-binary")
        with open(fake, "w") as f:
            f.write(FAKE)
        os.chmod(fake, 0o755)
        cases = os.path.join(tmp, "cases")
        os.mkdir(cases)
        for name, text in CASES.items():
            with open(os.path.join(cases, name), "w") as f:
                f.write(textwrap.dedent(text))
        env = dict(os.environ, GOLDEN_TIMEOUT="1")

        rc, out = run([fake, cases], env)
        heads = [line for line in out.splitlines() if line.startswith("FAIL ")]
        if rc != 1:
            problems.append(f"full run: exit status {rc}, expected 1")
        if heads != EXPECTED_FAILURES:
            problems.append("full run: failure lines differ:\n  got:\n    " +
                            "\n    ".join(heads) + "\n  expected:\n    " +
                            "\n    ".join(EXPECTED_FAILURES))
        if not out.endswith("7 passed, 11 failed\n"):
            problems.append("full run: wrong summary: " + out.splitlines()[-1])

        rc, out = run([fake, cases, "pass", "fail.t:status_differs"], env)
        if rc != 1 or not out.endswith("7 passed, 1 failed\n"):
            problems.append(f"subset run: status {rc}, output:\n{out}")

        rc, out = run([fake, cases, "pass.t:signal"], env)
        if rc != 0 or out != "1 passed, 0 failed\n":
            problems.append(f"single case: status {rc}, output:\n{out}")

        rc, out = run([fake, cases, "pass:nonexistent"], env)
        if rc != 1 or "FAIL pass:nonexistent: no such case" not in out:
            problems.append(f"unknown case: status {rc}, output:\n{out}")

    for p in problems:
        print(p)
    print("runner self-test " + ("failed" if problems else "passed"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
