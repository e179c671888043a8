#!/bin/sh
# Runs one fuzz target for a total time in rounds, keeping its growing corpus between rounds.
#
#   tests/fuzz/run.sh BUILD_DIR TARGET SECONDS [WORK_DIR]
#
# TARGET is parse, run, format, record or regex. The corpus grows in WORK_DIR/TARGET (seeded from
# tests/fuzz/corpus/TARGET); crash, timeout and leak reproducers land in WORK_DIR/artifacts.
# tests/fuzz/dict/TARGET.dict, when there is one, is handed to the fuzzer as its dictionary.
# Rounds are 30 seconds, 10 for the parse and run targets: a parsed tree lives until exit by
# design, so their memory grows with every input (by 2 GB in 15 seconds at full speed) and a
# fresh process per round keeps it bounded.
set -eu
build=$1
target=$2
total=$3
work=${4:-/tmp/zelk-fuzz}
here=$(cd "$(dirname "$0")" && pwd)
binary=$build/tests/fuzz/fuzz_$target
[ -x "$binary" ] || { echo "run.sh: no $binary (configure with -DZELK_FUZZ=ON)" >&2; exit 1; }
mkdir -p "$work/$target" "$work/artifacts"
: >>"$work/$target.log"
# Leaks are looked for once, when each round's process exits: a check after every input would
# run whenever an input leaves memory allocated on purpose (a rescued record, a grown field
# store) and slow the search twentyfold. The parse and run targets skip it: trees and cells
# are never freed, by design.
if [ "$target" = parse ] || [ "$target" = run ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
fi
# FUZZ_KEEP_GOING=1 records each fault and goes on searching (libFuzzer's fork mode), for a
# target that keeps meeting a fault already known.
keep_going=
[ -n "${FUZZ_KEEP_GOING:-}" ] && keep_going="-fork=1 -ignore_crashes=1 -ignore_timeouts=1"
# A dictionary of the language's words and operators, where the target has one.
dict=
[ -f "$here/dict/$target.dict" ] && dict="-dict=$here/dict/$target.dict"
round_length=30
if [ "$target" = parse ] || [ "$target" = run ]; then round_length=10; fi
spent=0
runs=0
while [ "$spent" -lt "$total" ]; do
  round=$((total - spent < round_length ? total - spent : round_length))
  seen=$(wc -l <"$work/$target.log")
  failed=0
  # shellcheck disable=SC2086
  "$binary" $keep_going $dict -max_total_time="$round" -timeout="${FUZZ_TIMEOUT:-10}" \
    -max_len=4096 -close_fd_mask=3 -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$work/artifacts/$target-" \
    "$work/$target" "$here/corpus/$target" >>"$work/$target.log" 2>&1 || failed=1
  # Inputs run in this round: the final statistics of a plain run, else (fork mode) the count
  # on the last status line.
  n=$(tail -n +"$((seen + 1))" "$work/$target.log" | sed -n 's/^stat::number_of_executed_units: *//p' | tail -n 1)
  [ -n "$n" ] || n=$(tail -n +"$((seen + 1))" "$work/$target.log" | sed -n 's/^#\([0-9]*\): cov:.*/\1/p' | tail -n 1)
  runs=$((runs + ${n:-0}))
  if [ "$failed" = 1 ] && [ -z "$keep_going" ]; then
    echo "run.sh: $target found a fault; see $work/$target.log and $work/artifacts" >&2
    exit 1
  fi
  spent=$((spent + round))
done
found=$(find "$work/artifacts" -name "$target-*" ! -name "$target-slow-unit-*" | wc -l)
echo "$target: $runs inputs run in $total seconds; $found reproducers in $work/artifacts"
