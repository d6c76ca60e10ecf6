#!/usr/bin/env bash
# The solver in the real window: FreeCell deal 1 opened from a saved game, the live verdict
# in the status bar, F6 ("Can This Game Be Won?") answered in its dialog, and Show Me
# playing the win to the end. After closing, the table dumped on exit is the won one and
# the game log holds the deal as given up, not as a win. Screenshots of the verdict panel
# and the dialog land in OUTDIR. Exit 77 (skipped) without Xvfb.
set -uo pipefail

program=${1:?usage: solver.sh KARDENZA KARDENZA-CLI OUTDIR}
cli=${2:?usage: solver.sh KARDENZA KARDENZA-CLI OUTDIR}
outdir=${3:?usage: solver.sh KARDENZA KARDENZA-CLI OUTDIR}

source "$(dirname "$0")/xserver.sh"
data="$work/data"
config="$work/Kardenza.ini"
printf '[Cards]\nGame=32\n' >"$config"
"$cli" save 32 1 --out "$work/freecell-1.kdz" >/dev/null || fail "kardenza-cli save"

"$program" --config "$config" --data-dir "$data" --dump-table-on-exit "$work/table.json" "$work/freecell-1.kdz" \
  >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^FreeCell \[#1\]' 2>/dev/null | head -1)
[ -n "$window" ] || fail "the saved game did not open as FreeCell [#1]"
focus() {
  timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1
  timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null
  sleep 0.3
}

# The live verdict: half a second of search once the table has settled.
sleep 3
shot e2e_solver_verdict.png

focus "$window"
timeout 5 xdotool key F6 || fail "F6"
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Can This Game Be Won\?$' 2>/dev/null | head -1)
[ -n "$dialog" ] || fail "no answer to Can This Game Be Won?"
sleep 0.5
shot e2e_solver_answer.png

# Close has the focus; Tab goes on to Show Me, space presses it.
focus "$dialog"
timeout 5 xdotool key Tab space || fail "Tab and space on Show Me"
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Can This Game Be Won\?$' >/dev/null 2>&1 || break; sleep 0.1; done
[ -z "$(xdotool search --onlyvisible --name '^Can This Game Be Won\?$' 2>/dev/null)" ] || fail "the dialog stays open"
# Every move at the table's pace; the game is over when the log has its record and the
# table stops changing.
sleep 45
shot e2e_solver_shown.png

kill -TERM "$app_pid"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program exited with $status"

home=$(jq '[.piles[] | select(.field != null and (.field | startswith("Foundation"))) | .cards | length] | add' "$work/table.json")
[ "$home" = "52" ] || fail "Show Me did not end in the won table ($home cards home)"
log=$("$cli" log "$data/kdzlog.dat") || fail "kardenza-cli log"
[ "$(jq '.records | length' <<<"$log")" -eq 1 ] || fail "the log holds $(jq '.records | length' <<<"$log") records, not one"
[ "$(jq '.records[0].won' <<<"$log")" -eq 0 ] || fail "the shown game was recorded as a win"
[ "$(jq '.records[0].game_number' <<<"$log")" -eq 1 ] || fail "the record is not deal 1's"
echo "PASS"
