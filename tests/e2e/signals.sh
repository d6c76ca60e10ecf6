#!/usr/bin/env bash
# The real program ended by the session, and started on damaged files. SIGTERM while a
# message box is open, and SIGINT while the exit question is open, close the program as
# closing the window does: the game in progress counts as lost, the settings and records
# are written, the process ends, and the next start opens a window of its own. A damaged
# players.dat is kept aside and named in a message box at start. A notice in the status
# bar keeps to its own panel. Screenshots land in OUTDIR. Exit 77 without Xvfb.
set -uo pipefail

program=${1:?usage: signals.sh KARDENZA KARDENZA-CLI OUTDIR}
cli=${2:?usage: signals.sh KARDENZA KARDENZA-CLI OUTDIR}
outdir=${3:?usage: signals.sh KARDENZA KARDENZA-CLI OUTDIR}

source "$(dirname "$0")/xserver.sh"
data="$work/data"
config="$work/Kardenza.ini"

start() {
  "$program" --config "$config" --data-dir "$data" >"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name "^$1" 2>/dev/null | head -1)
  [ -n "$window" ] || fail "no window captioned $1"
  sleep 0.5
  timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
}
# Sends the signal and waits for the process to end with 0.
end_with() {
  kill "-$1" "$app_pid"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "SIG$1 left the process running"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program exited with $status after SIG$1"
}
key() { timeout 5 xdotool key --delay 80 "$@" || fail "key $*"; sleep 0.4; }
wait_box() {
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null 2>&1 || fail "no box captioned $1"
  sleep 0.5
}
lost() {
  "$cli" players --data-dir "$data" --config "$config" | jq '.players[0].records[108].lost'
}
records() { "$cli" log "$data/kdzlog.dat" | jq '.records | length'; }
stock_click() {
  timeout 5 xdotool mousemove --window "$window" 40 80 click 1 || fail "click"
  sleep 0.6
}

mkdir -p "$data"
printf '[Cards]\nGame=108\nConfirm_On_Exit=1\n' >"$config"

# SIGTERM while the about box is open, with a game in progress.
start "Klondike"
key F2
stock_click
key alt+h
key a
wait_box "About"
shot e2e_signals_box.png
end_with TERM
[ "$(lost)" -eq 1 ] || fail "the game in progress was not counted lost at SIGTERM"
[ "$(records)" -eq 1 ] || fail "no log record for the game SIGTERM ended"
grep -q '^Confirm_On_Exit=1' "$config" || fail "the exit question's option was lost"

# SIGINT while the exit question is open.
start "Klondike"
key F2
stock_click
key alt+g
key e
wait_box "Kardenza"
end_with INT
[ "$(lost)" -eq 2 ] || fail "the game in progress was not counted lost at SIGINT"
[ "$(records)" -eq 2 ] || fail "no log record for the game SIGINT ended"

# A damaged players.dat: kept aside, named in a box, play goes on.
printf 'Default;108;2 lost\n' >"$data/players.dat"
"$program" --config "$config" --data-dir "$data" >"$work/app.log" 2>&1 &
app_pid=$!
wait_box "Kardenza"
shot e2e_signals_damaged.png
kept=$(ls "$data" | grep '^players\.dat\.damaged-' | head -1)
[ -n "$kept" ] || fail "the damaged players.dat was not kept aside"
[ "$(cat "$data/$kept")" = "Default;108;2 lost" ] || fail "the kept file is not the damaged one"
key Return
window=$(timeout 15 xdotool search --sync --onlyvisible --name "^Klondike" 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window after the message"
end_with TERM
sed -i 's/^Game=.*/Game=0/' "$config"

# A notice in the status bar beside the player's panel.
start "WindMill"
key F2
sleep 0.5
shot e2e_signals_notice.png
end_with TERM
echo "PASS: SIGTERM and SIGINT closed through open boxes with the records written; a damaged players.dat kept as $kept"
