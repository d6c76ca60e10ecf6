#!/usr/bin/env bash
# The options dialog in the real window: the default texture behind a Klondike deal, then
# a texture chosen in the picture dialog, then a colour that fades to black; each shown on
# a screenshot and found in the settings after closing. Exit 77 without Xvfb.
set -uo pipefail

program=${1:?usage: options.sh KARDENZA OUTDIR}
outdir=${2:?usage: options.sh KARDENZA OUTDIR}

source "$(dirname "$0")/xserver.sh"
data="$work/data"
config="$work/Kardenza.ini"
export HOME="$work/home"  # shortcuts, if any, land in the scratch home
mkdir -p "$HOME"
printf '[Cards]\nGame=108\n' >"$config"

start() {
  "$program" --config "$config" --data-dir "$data" >"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name "^$1" 2>/dev/null | head -1)
  [ -n "$window" ] || fail "no window captioned $1"
  sleep 2.5  # first paint, and the splash gone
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
key() { timeout 5 xdotool key --delay 120 "$@" || fail "key $*"; sleep 0.4; }
dialog() {  # waits for a window captioned $1 and focuses it
  local w
  w=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
  [ -n "$w" ] || fail "no dialog captioned $1"
  timeout 5 xdotool windowfocus --sync "$w" 2>/dev/null
  sleep 0.3
}
setting() { sed -n "s/^$1=//p" "$config"; }

start "Klondike"
key F2
shot e2e_options_cloth3.png

# Options, the Background tab, "Set Picture...", Marble2 in the texture list, "&OK", "&OK".
key alt+o o
dialog "Options"
shot e2e_options_dialog.png
key ctrl+Tab Tab Tab space
dialog "Select Background Picture"
key Home Down Down Down Down
shot e2e_options_picture_dialog.png
key alt+o
dialog "Options"
shot e2e_options_background_tab.png
key alt+o
sleep 0.5
shot e2e_options_marble.png
stop
[ "$(setting Pattern_Type)" = 1 ] || fail "Pattern_Type is $(setting Pattern_Type), expected 1"
[ "$(setting Pattern_Name)" = Marble2 ] || fail "Pattern_Name is $(setting Pattern_Name), expected Marble2"

# The colour dialog's first choice as the table colour, fading to black.
start "Klondike"
key F2
key alt+o o
dialog "Options"
key ctrl+Tab Tab space
sleep 1
key Return
dialog "Options"
key alt+o
sleep 0.5
shot e2e_options_fade.png
stop
[ "$(setting Pattern_Type)" = 0 ] || fail "Pattern_Type is $(setting Pattern_Type), expected 0"
[ "$(setting Fade)" = 1 ] || fail "Fade is $(setting Fade), expected 1"
# The language: Deutsch chosen on the first tab applies to the open window at once.
start "Klondike"
key alt+o o
dialog "Options"
key alt+l D
shot e2e_options_language_choice.png
key alt+o
sleep 0.5
# Without a window manager the focus does not come back by itself when a dialog closes.
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
key alt+o o
dialog "Optionen"
shot e2e_options_deutsch.png
key Escape
stop
[ "$(setting Language)" = Deutsch ] || fail "Language is $(setting Language), expected Deutsch"

# A start in French for this run only: the settings keep Deutsch.
"$program" --config "$config" --data-dir "$data" --language Français >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name "^Klondike" 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window in French"
sleep 2.5
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
key alt+j
shot e2e_options_francais.png
key Escape
stop
[ "$(setting Language)" = Deutsch ] || fail "the language of one start was saved"
echo "PASS: options"
