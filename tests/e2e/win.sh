#!/usr/bin/env bash
# A Klondike deal won in the real window. Four abandoned deals played headless come first,
# so the records have a history. The kept winning actions of deal 3, all but the last few
# moves, go into a saved game that the program opens from its command line; the last moves
# are real clicks. The win dialog comes up captioned with the game's name; Cancel leaves an
# empty table, F3 shows the statistics, and from there the top scores, the score history
# and publishing open (the details typed there are kept in the settings). After closing
# the program "players.dat" holds the win and the losses for Klondike and the game log
# their records. Screenshots of the dialog and the four windows land in OUTDIR. Exit 77
# (skipped) without Xvfb.
set -uo pipefail

program=${1:?usage: win.sh KARDENZA KARDENZA-CLI ACTIONS OUTDIR}
cli=${2:?usage: win.sh KARDENZA KARDENZA-CLI ACTIONS OUTDIR}
actions_file=${3:?usage: win.sh KARDENZA KARDENZA-CLI ACTIONS OUTDIR}
outdir=${4:?usage: win.sh KARDENZA KARDENZA-CLI ACTIONS OUTDIR}

source "$(dirname "$0")/xserver.sh"
data="$work/data"
config="$work/Kardenza.ini"

mapfile -t actions < <(tr -s '[:space:]' '\n' <"$actions_file" | sed '/^$/d')
[ "${#actions[@]}" -gt 10 ] || fail "no kept actions in $actions_file"
# The last moves (six clicks or more) are played by hand; the saved game holds the rest.
clicks=0
split=${#actions[@]}
while [ "$split" -gt 0 ] && [ "$clicks" -lt 6 ]; do
  split=$((split - 1))
  case "${actions[$split]}" in click:*) clicks=$((clicks + 1)) ;; esac
done
# A saved game keeps no selection: the split falls where a move has ended.
while [ "$split" -gt 0 ] && [ "${actions[$((split - 1))]}" != settle ]; do split=$((split - 1)); done
# The history: the same deal abandoned after 20, 60, 100 and 140 actions.
printf '[Players]\nPlayers=1\nActive_Player=0\nU1=Default\n' >"$config"
for k in 20 60 100 140; do
  "$cli" play 108 3 "${actions[@]:0:$k}" --data-dir "$data" --config "$config" >/dev/null || fail "kardenza-cli play $k"
done
"$cli" save 108 3 "${actions[@]:0:$split}" --out "$work/nearly.kdz" >/dev/null || fail "kardenza-cli save"
"$cli" play 108 3 "${actions[@]}" | jq -e '.won' >/dev/null || fail "the kept actions do not win deal 3"

"$program" --config "$config" --data-dir "$data" --dump-table-on-exit "$work/table.json" "$work/nearly.kdz" \
  >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^Klondike \[#3\]' 2>/dev/null | head -1)
[ -n "$window" ] || fail "the saved game did not open as Klondike [#3]"
sleep 1
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
eval "$(xdotool getwindowgeometry --shell "$window")"
# Below the menu bar, the game's client area of 568 pixels (a first start's).
menu=$((HEIGHT - 568))
[ "$menu" -gt 10 ] && [ "$menu" -lt 60 ] || fail "window $HEIGHT high: no 568-pixel client area under a menu bar"

# Where a click on pile ID lands: its top card, or the pile itself when empty.
click_pile() {
  local table=$1 pile=$2 x y
  x=$(jq -r --argjson p "$pile" '.piles[] | select(.id == $p) | .left + .gshift * ((.cards | length) - 1 | if . < 0 then 0 else . end)' "$table")
  y=$(jq -r --argjson p "$pile" '.piles[] | select(.id == $p) | .top + .vshift * ((.cards | length) - 1 | if . < 0 then 0 else . end)' "$table")
  [ -n "$x" ] && [ -n "$y" ] || fail "no pile $pile"
  timeout 5 xdotool mousemove --window "$window" $((x + 35)) $((menu + y + 48)) || fail "mousemove"
  sleep 0.2
  timeout 5 xdotool click 1 || fail "click"
  sleep 0.8  # beyond the double-click time, and the rule timer's moves are done
}
done_actions=("${actions[@]:0:$split}")
for a in "${actions[@]:$split}"; do
  case "$a" in
    click:*)
      "$cli" play 108 3 "${done_actions[@]}" >"$work/now.json" || fail "kardenza-cli play"
      click_pile "$work/now.json" "${a#click:}"
      ;;
    settle) sleep 2.5 ;;  # the automatic moves run on the rule timer; a move drops the selection
  esac
  done_actions+=("$a")
done

# The win dialog carries the game's name alone; the main window keeps its number.
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Klondike$' 2>/dev/null | head -1)
[ -n "$dialog" ] || fail "no win dialog captioned Klondike"
sleep 1.5  # a few cards of the animation
shot e2e_win.png
timeout 5 xdotool windowfocus --sync "$dialog" 2>/dev/null
timeout 5 xdotool key Escape || fail "Escape on the win dialog"
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Klondike$' >/dev/null 2>&1 || break; sleep 0.1; done
# Cancel: the main window shows the game's name without a number over an empty table.
[ -n "$(xdotool search --onlyvisible --name '^Klondike$' 2>/dev/null)" ] || fail "the main window does not read Klondike"
[ -z "$(xdotool search --onlyvisible --name '^Klondike \[#' 2>/dev/null)" ] || fail "the table still has its deal"

# F3: the statistics window for the player.
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
timeout 5 xdotool key F3 || fail "F3"
stats=$(timeout 15 xdotool search --sync --onlyvisible --name "^Statistics for player 'Default'" 2>/dev/null | head -1)
[ -n "$stats" ] || fail "no statistics window"
sleep 0.5
shot e2e_statistics.png

# Presses a button of the statistics window and sets $found to the window it opens:
# "&Player:" puts the focus on the drop-down, the buttons follow it in the tab order.
press_stats_button() {
  local tabs=$1 caption=$2
  timeout 5 xdotool windowfocus --sync "$stats" 2>/dev/null
  sleep 0.3
  timeout 5 xdotool key alt+p || fail "Alt+P"
  sleep 0.2
  for _ in $(seq "$tabs"); do timeout 5 xdotool key Tab; done
  sleep 0.2
  timeout 5 xdotool key space || fail "space"
  found=$(timeout 15 xdotool search --sync --onlyvisible --name "^$caption\$" 2>/dev/null | head -1)
  [ -n "$found" ] || fail "no window $caption"
  sleep 1
}
close_window() {
  timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null
  timeout 5 xdotool key Escape || fail "Escape on $2"
  for _ in $(seq 50); do xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 || return 0; sleep 0.1; done
  fail "$2 stays open"
}
press_stats_button 1 "Hi-Scores for game 'Klondike'"
shot e2e_hiscores.png
close_window "$found" "Hi-Scores for game 'Klondike'"
press_stats_button 3 "Score History"
shot e2e_score_history.png
close_window "$found" "Score History"
press_stats_button 5 "Publish to Web"
timeout 5 xdotool windowfocus --sync "$found" 2>/dev/null
timeout 5 xdotool type --delay 20 "E2E Player" && timeout 5 xdotool key Tab &&
  timeout 5 xdotool type --delay 20 "Xvfb, Display 0" && timeout 5 xdotool key Tab &&
  timeout 5 xdotool type --delay 20 "e2e@example.org" && timeout 5 xdotool key Tab space || fail "typing the details"
sleep 0.8
shot e2e_publish.png
close_window "$found" "Publish to Web"
timeout 5 xdotool windowfocus --sync "$stats" 2>/dev/null
timeout 5 xdotool key Escape || fail "Escape on the statistics window"
sleep 0.5

kill -TERM "$app_pid"  # closes the window the way the player does
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status"

[ "$(jq '.piles | length' "$work/table.json")" -eq 0 ] || fail "the table was not left empty"
"$cli" players --data-dir "$data" --config "$config" >"$work/players.json" || fail "kardenza-cli players"
jq -e '.players[0].name == "Default" and .players[0].records[108].won == 1 and .players[0].records[108].lost == 4
       and .players[0].records[108].best_time > 0' "$work/players.json" >/dev/null ||
  fail "players.dat does not hold the win: $(jq -c '.players[0].records[108]' "$work/players.json")"
"$cli" log "$data/kdzlog.dat" >"$work/log.json" || fail "kardenza-cli log"
jq -e '(.records | length) == 5 and ([.records[] | .won] == [0, 0, 0, 0, 1]) and .records[4].game == 108
       and .records[4].game_number == 3 and .records[4].player == "Default"' "$work/log.json" >/dev/null ||
  fail "the log does not hold the losses and the win: $(jq -c '.records' "$work/log.json")"
# What the windows showed, headless: the scores in the order played, the player ranked.
"$cli" history --data-dir "$data" --config "$config" Default 108 >"$work/history.json" || fail "kardenza-cli history"
jq -e --slurpfile log "$work/log.json" '[.series[0].points[] | .[1]] == [$log[0].records[] | .score]' \
  "$work/history.json" >/dev/null || fail "the history is not the logged scores: $(jq -c '.series[0]' "$work/history.json")"
"$cli" hiscores --data-dir "$data" --config "$config" 108 >"$work/hiscores.json" || fail "kardenza-cli hiscores"
jq -e '.rows | length == 1 and .[0].player == "Default"' "$work/hiscores.json" >/dev/null ||
  fail "the top scores do not rank the winner: $(jq -c '.rows' "$work/hiscores.json")"
grep -q '^PName=E2E Player$' "$config" || fail "the publishing details were not kept"
[ -s "$data/LF.lpg" ] || fail "LF.lpg was not written"
echo "PASS: deal 3 won in the window; the dialog, the statistics, top scores, score history, publishing and the log records are there"
