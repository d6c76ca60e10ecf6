#!/bin/sh
# run-target.sh TARGET WORK SECONDS [RUNS]: runs one fuzz target on its seeds, with the whole log
# in WORK/logs/NAME.log and a one-line summary in WORK/logs/NAME.txt. A crash, hang or
# failed property leaves its input in WORK/findings/ and fails with the end of the log.
#
# Without RUNS it runs for SECONDS and also on what earlier runs kept (WORK/corpus/NAME),
# drawing its own seed. With RUNS (the brief runs of `make test`) it tries that many inputs
# from the seeds alone and a fixed seed, so a tree's test run explores the same inputs on
# every machine; SECONDS then only caps a very slow one. Either way it starts from the
# inputs of past findings kept beside this script (corpus/NAME), so none comes back.
target=$1 work=$2 seconds=$3 runs=${4:-0}
name=$(basename "$target")
kept="$(cd "$(dirname "$0")" && pwd)/corpus/$name"
[ -d "$kept" ] || kept=
mkdir -p "$work/logs" "$work/corpus/$name" "$work/findings"
log="$work/logs/$name.log"
if [ "$runs" -gt 0 ]; then
  corpus="$work/brief/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  limits="-seed=1 -runs=$runs -max_total_time=$seconds"
else
  corpus="$work/corpus/$name"
  limits="-max_total_time=$seconds"
fi
"$target" $limits -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/findings/$name-" "$corpus" "$work/seeds/$name" $kept >"$log" 2>&1
rc=$?
done=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
inputs=$(ls "$corpus" | wc -l)
summary="$name: ${done:-?} executions, $inputs inputs kept"
echo "$summary" >"$work/logs/$name.txt"
echo "$summary"
if [ "$rc" -ne 0 ]; then
  tail -n 80 "$log"
  echo "$name failed (exit $rc); its input is in $work/findings/"
fi
exit "$rc"
