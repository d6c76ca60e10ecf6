#!/usr/bin/env bash
# Start to the main window on screen, Kardenza against Aisleriot on the same X server:
# the time from launch until the window is mapped and painted, best of five runs each.
# Skips (exit 0, saying so) where Xvfb, xdotool or Aisleriot is missing.
# usage: bench/startup-vs-aisleriot.sh [KARDENZA]   (default build-bench/src/app/kardenza)
set -uo pipefail

program=${1:-build-bench/src/app/kardenza}
sol=$(command -v sol || ls /usr/games/sol 2>/dev/null)
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
[ -n "$sol" ] || { echo "skipped: Aisleriot (sol) is not installed"; exit 0; }
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export XDG_RUNTIME_DIR="$work" HOME="$work"

# Milliseconds from launch until a visible window named $2 exists.
measure() {
  local name=$1; shift
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  # xdotool's own --sync looks only twice a second: poll finer.
  for _ in $(seq 4000); do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && break
    sleep 0.005
  done
  end=$(date +%s%N)
  kill -KILL "$pid" 2>/dev/null  # no closing ceremony: the next run starts afresh
  wait "$pid" 2>/dev/null
  echo $(( (end - start) / 1000000 ))
}
best() {
  local best=999999 t
  for run in 1 2 3 4 5; do
    t=$(measure "$@")
    [ "$t" -lt "$best" ] && best=$t
    sleep 0.3
  done
  echo "$best"
}

kardenza=$(best "Topsy|Klondike|Kardenza" "$program" --config "$work/Kardenza.ini" --data-dir "$work/data")
aisleriot=$(best "Klondike|Solitaire|AisleRiot" "$sol")
echo "start to main window: Kardenza $kardenza ms, Aisleriot $aisleriot ms" \
     "($(awk -v k="$kardenza" -v a="$aisleriot" 'BEGIN { printf "%.2f", k / a }')x)"
