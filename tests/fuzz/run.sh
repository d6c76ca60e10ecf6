#!/bin/sh
# run.sh TARGET WORK SECONDS: runs one fuzz target for SECONDS on its seeds and on what
# earlier runs kept (WORK/corpus/NAME), with the whole log in WORK/logs/NAME.log and a
# one-line summary in WORK/logs/NAME.txt. A crash, hang or failed property leaves its
# input in WORK/findings/ and fails with the end of the log.
target=$1 work=$2 seconds=$3
name=$(basename "$target")
mkdir -p "$work/logs" "$work/corpus/$name" "$work/findings"
log="$work/logs/$name.log"
# Brief runs (the ones `make test` makes) start from a fixed seed, so a test run on a given
# tree explores the same inputs every time; longer runs draw their own.
seed=""
[ "$seconds" -le 30 ] && seed="-seed=1"
"$target" $seed -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/findings/$name-" "$work/corpus/$name" "$work/seeds/$name" >"$log" 2>&1
rc=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
inputs=$(ls "$work/corpus/$name" | wc -l)
summary="$name: ${runs:-?} executions in $seconds s, $inputs inputs kept"
echo "$summary" >"$work/logs/$name.txt"
echo "$summary"
if [ "$rc" -ne 0 ]; then
  tail -n 80 "$log"
  echo "$name failed (exit $rc); its input is in $work/findings/"
fi
exit "$rc"
