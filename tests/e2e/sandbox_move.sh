#!/usr/bin/env bash
# The real program in a real X server: pick up the top card of the last tableau column,
# put it on the first column, close the window through its menu, and read the table the
# program leaves behind. Exit 77 (skipped) when there is no Xvfb or xdotool.
set -uo pipefail

program=${1:?usage: sandbox_move.sh KARDENZA OUTDIR}
outdir=${2:?usage: sandbox_move.sh KARDENZA OUTDIR}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
command -v jq >/dev/null || { echo "FAIL: jq is not installed (scripts/install-deps.sh)"; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  for pid in $app_pid $xvfb_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid" 2>/dev/null
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -KILL "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() { echo "FAIL: $*"; [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log"; exit 1; }

# Xvfb picks a free display itself and names it once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export XDG_RUNTIME_DIR="$work"

# The table as dealt, from a first run that quits by itself.
timeout 20 "$program" --seed 7 --quit-after-ms 200 --dump-table-on-exit "$work/before.json" \
  >"$work/app.log" 2>&1 || fail "the first run did not end cleanly"
[ -s "$work/before.json" ] || fail "no table written by the first run"

"$program" --seed 7 --dump-table-on-exit "$work/after.json" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Kardenza$' 2>/dev/null | head -1)
[ -n "$window" ] || fail "no Kardenza window"
sleep 0.5  # first paint

# Window-relative positions: the menu bar lies above the table's 568 rows.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 568))
[ "$menu" -gt 0 ] && [ "$menu" -lt 80 ] || fail "unexpected window height $HEIGHT"
pile_x() { jq -r ".piles[] | select(.id == $1) | .left" "$work/before.json"; }
pile_top_card_y() { jq -r ".piles[] | select(.id == $1) | .top + 18 * (.count - 1)" "$work/before.json"; }
from=13  # the seventh tableau column
to=7     # the first
click() {
  timeout 5 xdotool mousemove --window "$window" "$1" "$2" || fail "mousemove"
  sleep 0.2
  timeout 5 xdotool click 1 || fail "click"
  sleep 0.6  # beyond the double-click time, so each click counts alone
}
click $(( $(pile_x $from) + 35 )) $(( menu + $(pile_top_card_y $from) + 48 ))
click $(( $(pile_x $to) + 35 )) $(( menu + $(pile_top_card_y $to) + 48 ))

if command -v import >/dev/null; then
  timeout 10 import -window root "$outdir/e2e_sandbox_move.png" || echo "note: no screenshot"
fi

# Close through "&Options" / "E&xit"; SIGTERM if the keys never arrive.
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
timeout 5 xdotool key alt+o
sleep 0.4
timeout 5 xdotool key x
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "note: the menu did not close the window; ending it with SIGTERM"
  kill -TERM "$app_pid"
  for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
fi
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status"
[ -s "$work/after.json" ] || fail "no table written on exit"
cp "$work/after.json" "$outdir/e2e_sandbox_move.json"

# The moved card now lies on the first column; the column it left shows its new top.
moved=$(jq -c ".piles[] | select(.id == $from) | .cards[-1]" "$work/before.json")
expect() { [ "$(jq -c "$1" "$work/after.json")" = "$2" ] || fail "$1 is $(jq -c "$1" "$work/after.json"), expected $2"; }
expect ".piles[] | select(.id == $to) | .count" 2
expect ".piles[] | select(.id == $to) | .cards[-1]" "$moved"
expect ".piles[] | select(.id == $from) | .count" 6
expect ".piles[] | select(.id == $from) | .cards[-1].up" true
echo "PASS: $(jq -r '.card' <<<"$moved") went from column 7 to column 1"
