#!/usr/bin/env bash
# The program in German, then switched to French on the options dialog while it runs:
# the status bar, the statistics window's column headers, Select Solitaire's lists and the
# exit question follow the language, each on a screenshot in OUTDIR; the choice is in the
# settings after closing.
# Exit 77 without Xvfb.
set -uo pipefail

program=${1:?usage: language.sh KARDENZA OUTDIR}
outdir=${2:?usage: language.sh KARDENZA OUTDIR}

source "$(dirname "$0")/xserver.sh"
data="$work/data"
config="$work/Kardenza.ini"
printf '[Cards]\nGame=108\nConfirm_On_Exit=1\nLanguage=Deutsch\n' >"$config"

key() { timeout 5 xdotool key --delay 120 "$@" || fail "key $*"; sleep 0.5; }
dialog() {  # waits for a window whose caption matches $1 and focuses it
  local w
  w=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1)
  [ -n "$w" ] || fail "no window captioned $1"
  timeout 5 xdotool windowfocus --sync "$w" 2>/dev/null
  sleep 0.4
}
back_to_table() {  # without a window manager the focus does not come back by itself
  timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.3
}
setting() { sed -n "s/^$1=//p" "$config"; }

"$program" --config "$config" --data-dir "$data" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name "^Klondike" 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window captioned Klondike"
sleep 2.5  # first paint, and the splash gone
back_to_table
key F2
timeout 5 xdotool mousemove --window "$window" 40 80 click 1 || fail "click on the stock"
sleep 0.6
shot e2e_language_deutsch_table.png

# The statistics window: its headers are composed texts.
key F3
dialog "^Statistik für den Spieler „Default“$"
shot e2e_language_deutsch_statistics.png
key Escape
back_to_table

# Select Solitaire: the column headers, the game types and the difficulties.
key ctrl+F2
dialog "^Patience wählen$"
shot e2e_language_deutsch_select.png
key Escape
back_to_table

# The exit question ("&Spiel", "&Beenden"), answered "Abbrechen".
key alt+s
key b
dialog "^Kardenza$"
shot e2e_language_deutsch_exit.png
key Escape
kill -0 "$app_pid" 2>/dev/null || fail "cancelling the exit question closed the program"
back_to_table

# Français on the options dialog ("&Optionen", "&Optionen...", "S&prache:").
key alt+o
key o
dialog "^Optionen$"
key alt+p F
shot e2e_language_choice.png
key alt+o
sleep 0.5
back_to_table
shot e2e_language_francais_table.png
key F3
dialog "^Statistiques du joueur « Default »$"
shot e2e_language_francais_statistics.png
key Escape
back_to_table

kill -TERM "$app_pid"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status"
[ "$(setting Language)" = Français ] || fail "Language is $(setting Language), expected Français"
echo "PASS: language"
