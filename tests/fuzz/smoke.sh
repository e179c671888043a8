#!/bin/sh
# A short fuzzing round of every target, for CI: first each kept reproducer in crashes/ is
# replayed through the target its name starts with, then every target is fuzzed from its seed
# corpus for SECONDS, side by side.
#
#   tests/fuzz/smoke.sh BUILD_DIR SECONDS [WORK_DIR]
#
# Fails when a reproducer fails again or a round leaves a reproducer: any for the parse,
# format, record and regex targets; a crash or leak for the run target, whose programs may
# rightly ask for gigabytes or run past the time limit (README.md here).
set -eu
build=$1
seconds=$2
work=${3:-/tmp/zelk-fuzz-smoke}
here=$(cd "$(dirname "$0")" && pwd)
targets="parse run format record regex"
rm -rf "$work"
mkdir -p "$work"
status=0
for f in "$here"/crashes/*; do
  target=${f##*/}
  target=${target%%-*}
  if ! ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/fuzz_$target" "$f" >"$work/replay.log" 2>&1; then
    echo "smoke.sh: reproducer ${f##*/} fails again:" >&2
    tail -n 20 "$work/replay.log" >&2
    status=1
  fi
done
for target in $targets; do
  FUZZ_KEEP_GOING=1 "$here/run.sh" "$build" "$target" "$seconds" "$work" &
done
wait
for target in $targets; do
  if [ "$target" = run ]; then
    found=$(find "$work/artifacts" \( -name "run-crash-*" -o -name "run-leak-*" \) | wc -l)
  else
    found=$(find "$work/artifacts" -name "$target-*" ! -name "$target-slow-unit-*" | wc -l)
  fi
  if [ "$found" -gt 0 ]; then
    echo "smoke.sh: $target left $found reproducers in $work/artifacts; see $work/$target.log" >&2
    status=1
  fi
done
exit "$status"
