#!/usr/bin/env bash
# The program as a desktop game on a 1920 x 1080 screen: F1 opens the rules page of the game
# on the table, Contents and Back lead on and back; in Klondike a card dragged onto a pile
# that takes it moves, and one dropped where it may not go moves nothing; a window twice the
# table's width shows it twice as large and clicks still reach the right piles; a window
# filling the screen is photographed; an untouched deal lets the program sleep. Exit 77
# without Xvfb.
set -uo pipefail

program=${1:?usage: desktop.sh KARDENZA KARDENZA-CLI OUTDIR}
cli=${2:?usage: desktop.sh KARDENZA KARDENZA-CLI OUTDIR}
outdir=${3:?usage: desktop.sh KARDENZA KARDENZA-CLI OUTDIR}

XVFB_SCREEN=1920x1080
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
  kill -TERM "$app_pid"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program exited with $status"
}
key() { timeout 5 xdotool key --delay 80 "$@" || fail "key $*"; sleep 0.3; }
deal() {  # Select Shuffle with the number $1
  key alt+g
  key f
  key "$1" Return
  sleep 1
  # Without a window manager the focus does not come back by itself when a dialog closes.
  timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
}

drag() {  # from ($1, $2) to ($3, $4) in the window, in steps as a hand would
  timeout 5 xdotool mousemove --window "$window" "$1" "$2" mousedown 1 || fail "press"
  for i in 1 2 3 4 5 6; do
    timeout 5 xdotool mousemove --window "$window" $(( $1 + ($3 - $1) * i / 6 )) $(( $2 + ($4 - $2) * i / 6 )) ||
      fail "mousemove"
    sleep 0.05
  done
  timeout 5 xdotool mouseup 1 || fail "release"
  sleep 0.8  # the glide back and the rule timer's moves
}

# A first start writes the settings; the second plays Klondike.
start "Topsy-Turvy Queens"
shot e2e_empty_table.png
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 568))  # the first start's client area is 568 high
stop
sed -i 's/^Game=.*/Game=108/; s/^StatusBar=.*/StatusBar=0/' "$config"  # the view is then all of the client area
start "Klondike"
deal 1

# Untouched, the deal costs no wake-ups: the clock stands at 0:00:00 and the rule timer,
# with nothing to do, sleeps (counted as the program's voluntary context switches).
sleep 3
switches() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$app_pid/status"; }
before=$(switches)
sleep 3
woke=$(( $(switches) - before ))
echo "wake-ups in 3 s of an untouched deal: $woke"
[ "$woke" -le 6 ] || fail "the untouched deal woke the program $woke times in 3 seconds"

# F1: the rules of the game on the table.
key F1
help=$(timeout 10 xdotool search --sync --onlyvisible --name "^Klondike - Kardenza Help" 2>/dev/null | head -1)
[ -n "$help" ] || fail "F1 opened no window with Klondike's rules"
sleep 0.5
shot e2e_help_klondike.png
# The contents through its link at the page's foot (Tab to the link, Enter), then Back.
timeout 5 xdotool windowfocus --sync "$help" 2>/dev/null
key alt+c
timeout 5 xdotool search --sync --onlyvisible --name "^Kardenza Help$" >/dev/null 2>&1 || fail "Contents did not open the contents page"
shot e2e_help_contents.png
key alt+Left
timeout 5 xdotool search --sync --onlyvisible --name "^Klondike - Kardenza Help" >/dev/null 2>&1 || fail "Back did not return to Klondike's page"
key Escape
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null

# Drags on deal 1: one the hints offer, and one onto a foundation that takes no such card.
"$cli" hints 108 1 settle >"$work/hints.json" || fail "kardenza-cli hints"
"$cli" play 108 1 settle >"$work/settled.json" || fail "kardenza-cli play"
card=$(jq '.[0].card' "$work/hints.json")
dest=$(jq '.[0].dest' "$work/hints.json")
[ "$card" != "null" ] || fail "deal 1 offers no move"
pile_of() { jq -r --argjson c "$1" '.piles[] | select(any(.cards[]; .id == $c)) | .id' "$work/settled.json"; }
top_y() { jq -r --argjson p "$1" '.piles[] | select(.id == $p) | .top + .vshift * ((.cards | length) - 1 | if . < 0 then 0 else . end)' "$work/settled.json"; }
left() { jq -r --argjson p "$1" '.piles[] | select(.id == $p) | .left' "$work/settled.json"; }
from=$(pile_of "$card")
refused_pile=$(jq -r --argjson c "$card" --argjson f "$from" --argjson d "$dest" '[.piles[] | select((.field // "") | startswith("Tableau"))
  | select(.id != $f and .id != $d) | select((.cards | last | .card | startswith("A")) | not)] | first | .id' "$work/settled.json")
foundation=$(jq -r '.piles[] | select(.field == "Foundation[1]") | .id' "$work/settled.json")
drag $(( $(left "$refused_pile") + 35 )) $(( menu + $(top_y "$refused_pile") + 48 )) \
     $(( $(left "$foundation") + 35 )) $(( menu + 48 ))
drag $(( $(left "$from") + 35 )) $(( menu + $(top_y "$from") + 48 )) \
     $(( $(left "$dest") + 35 )) $(( menu + $(top_y "$dest") + 48 ))
shot e2e_drag.png

# Twice the table's width and room to spare below: the table doubles and sits 100 pixels down.
timeout 5 xdotool windowsize --sync "$window" 1558 $((menu + 1336)) 2>/dev/null || timeout 5 xdotool windowsize "$window" 1558 $((menu + 1336))
sleep 1
after=(click:"$from" click:"$dest" settle)
"$cli" hints 108 1 settle "${after[@]}" >"$work/hints.json" || fail "kardenza-cli hints"
"$cli" play 108 1 settle "${after[@]}" >"$work/settled.json" || fail "kardenza-cli play"
card2=$(jq '.[0].card' "$work/hints.json")
dest2=$(jq '.[0].dest' "$work/hints.json")
[ "$card2" != "null" ] || fail "no second move offered"
from2=$(pile_of "$card2")
scaled_click() {  # table pixel ($1, $2) on the doubled table
  timeout 5 xdotool mousemove --window "$window" $(( 2 * $1 )) $(( menu + 100 + 2 * $2 )) || fail "mousemove"
  sleep 0.2
  timeout 5 xdotool click 1 || fail "click"
  sleep 0.6
}
scaled_click $(( $(left "$from2") + 35 )) $(( $(top_y "$from2") + 48 ))
scaled_click $(( $(left "$dest2") + 35 )) $(( $(top_y "$dest2") + 48 ))
shot e2e_scaled.png

# The whole screen.
timeout 5 xdotool windowmove "$window" 0 0 windowsize "$window" 1920 1080 2>/dev/null
sleep 1
shot e2e_full_screen.png
stop
# The table left is the deal with exactly the two moves: the refused drop moved nothing.
"$cli" play 108 1 settle "${after[@]}" click:"$from2" click:"$dest2" settle >"$work/expected.json" || fail "kardenza-cli play"
[ "$(jq -c '[.piles[].cards]' "$work/table.json")" = "$(jq -c '[.piles[].cards]' "$work/expected.json")" ] ||
  fail "the table differs from the deal with the dragged move ($card to $dest) and the scaled one ($card2 to $dest2)"
[ "$(jq '.move_count' "$work/table.json")" -eq 2 ] || fail "expected two moves, the table shows $(jq '.move_count' "$work/table.json")"
echo "PASS: F1 showed Klondike's rules; contents and back work; a drag moved card $card to pile $dest, a refused one nothing; the doubled table took card $card2 to pile $dest2"
