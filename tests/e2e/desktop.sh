#!/usr/bin/env bash
# The program as a desktop game on a 1920 x 1080 screen: F1 opens the rules page of the game
# on the table, a link leads on and Back comes back. Exit 77 without Xvfb.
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

# A first start writes the settings; the second plays Klondike.
start "Topsy-Turvy Queens"
stop
sed -i 's/^Game=.*/Game=108/' "$config"
start "Klondike"
deal 1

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
stop
echo "PASS: F1 showed Klondike's rules; contents and back work"
