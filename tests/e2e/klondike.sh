#!/usr/bin/env bash
# The real program in a real X server. A first start on empty settings shows game 1 in a
# 779 x 568 window at (10, 8) and writes its files on closing. A second start deals
# Klondike number 1 through Select Shuffle, plays a move the hint list offers with real
# clicks, closes, and the table it leaves shows the move. A third start with "Save game on
# exit" closes with a game in progress, and a fourth finds it reopened. Exit 77 without Xvfb.
set -uo pipefail

program=${1:?usage: klondike.sh KARDENZA KARDENZA-CLI OUTDIR}
cli=${2:?usage: klondike.sh KARDENZA KARDENZA-CLI OUTDIR}
outdir=${3:?usage: klondike.sh KARDENZA KARDENZA-CLI OUTDIR}

source "$(dirname "$0")/xserver.sh"
data="$work/data"
config="$work/Kardenza.ini"

start() {
  "$program" --config "$config" --data-dir "$data" --dump-table-on-exit "$work/table.json" >"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name "^$1" 2>/dev/null | head -1)
  [ -n "$window" ] || fail "no window captioned $1"
  sleep 0.5  # first paint
  timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
}
stop() {
  kill -TERM "$app_pid"  # closes the window the way the player does
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program exited with $status"
}
key() { timeout 5 xdotool key --delay 80 "$@" || fail "key $*"; sleep 0.3; }
click() {
  timeout 5 xdotool mousemove --window "$window" "$1" "$2" || fail "mousemove"
  sleep 0.2
  timeout 5 xdotool click 1 || fail "click"
  sleep 0.6  # beyond the double-click time, so each click counts alone
}

# First start: game 1 on an empty table in the default window.
start "Topsy-Turvy Queens"
# A second start on the same data wakes the first and ends without a window of its own.
timeout 10 "$program" --config "$config" --data-dir "$data" >"$work/second.log" 2>&1 || fail "the second start did not end with 0"
[ "$(xdotool search --onlyvisible --name 'Topsy-Turvy Queens' | wc -l)" -eq 1 ] || fail "a second window opened"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X" -eq 10 ] && [ "$Y" -eq 8 ] || fail "window at $X,$Y, expected 10,8"
[ "$WIDTH" -eq 779 ] || fail "window $WIDTH wide, expected 779"
menu=$((HEIGHT - 568))
[ "$menu" -gt 10 ] && [ "$menu" -lt 60 ] || fail "window $HEIGHT high: no 568-pixel client area under a menu bar"
stop
for f in "$config" "$data/players.dat" "$data/custom.dat"; do
  [ -s "$f" ] || fail "$f was not written"
done
grep -q '^StatusBar=1' "$config" || fail "the status bar is not shown at first start"
[ "$(jq '.piles | length' "$work/table.json")" -eq 0 ] || fail "the first start dealt something"

# Second start on Klondike: Select Shuffle with number 1, then a move the hints offer.
sed -i 's/^Game=.*/Game=108/' "$config"
start "Klondike"
key alt+g
key f
key 1 Return
sleep 1
"$cli" deal 108 1 >"$work/deal.json" || fail "kardenza-cli deal"
"$cli" hints 108 1 settle >"$work/hints.json" || fail "kardenza-cli hints"
"$cli" play 108 1 settle >"$work/settled.json" || fail "kardenza-cli play"
card=$(jq '.[0].card' "$work/hints.json")
dest=$(jq '.[0].dest' "$work/hints.json")
[ "$card" != "null" ] || fail "deal 1 offers no move"
pile_of() { jq -r --argjson c "$1" '.piles[] | select(any(.cards[]; .id == $c)) | .id' "$work/settled.json"; }
top_y() { jq -r --argjson p "$1" '.piles[] | select(.id == $p) | .top + .vshift * ((.cards | length) - 1 | if . < 0 then 0 else . end)' "$work/settled.json"; }
left() { jq -r --argjson p "$1" '.piles[] | select(.id == $p) | .left' "$work/settled.json"; }
from=$(pile_of "$card")
click $(( $(left "$from") + 35 )) $(( menu + $(top_y "$from") + 48 ))
click $(( $(left "$dest") + 35 )) $(( menu + $(top_y "$dest") + 48 ))
shot e2e_klondike.png
stop
cp "$work/table.json" "$outdir/e2e_klondike.json"
[ "$(jq '.number' "$work/table.json")" -eq 1 ] || fail "the deal is not number 1"
jq -e --argjson c "$card" --argjson d "$dest" '.piles[] | select(.id == $d) | any(.cards[]; .id == $c)' \
  "$work/table.json" >/dev/null || fail "card $card did not reach pile $dest"
grep -q '^Game=108' "$config" || fail "the game was not remembered"

# Third start with "Save game on exit": a game in progress is saved at closing and reopened
# at the next start, move for move.
sed -i 's/^Save_On_Exit=.*/Save_On_Exit=1/' "$config"
start "Klondike"
key alt+g
key f
key 1 Return
sleep 1
stock=$(jq '.piles[] | select(.field == "Stock") | .id' "$work/settled.json")
click $(( $(left "$stock") + 35 )) $(( menu + 50 ))
stop
[ -s "$data/AutoSaved.KDZ" ] || fail "no AutoSaved.KDZ at closing with a game in progress"
cp "$work/table.json" "$work/closed.json"
start "Klondike"
sleep 1
stop
jq -e '.number == 1 and .move_count >= 1' "$work/table.json" >/dev/null || fail "the saved game was not reopened"
[ "$(jq -c '[.piles[].cards]' "$work/table.json")" = "$(jq -c '[.piles[].cards]' "$work/closed.json")" ] ||
  fail "the reopened game differs from the one closed"
echo "PASS: first start as expected; card $card moved from pile $from to pile $dest; the game in progress came back"
