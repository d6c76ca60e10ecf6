#!/usr/bin/env bash
# FreeCell (game 32) deals FROM..TO solved by Kardenza's solver and by fc-solve on the same
# boards, one deal at a time on one core each: how many each decides and the mean time per
# deal. Our deals are exported to fc-solve's board format (one column a line, bottom card
# first). fc-solve comes from the distribution's freecell-solver-bin, installed here when
# the package manager has it; without it the script says so and skips (exit 0).
#   bench/freecell-vs-fc-solve.sh [CLI] [FROM] [TO]   (default build-release/tools/cli/kardenza-cli 1 1000)
set -uo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build-release/tools/cli/kardenza-cli}
from=${2:-1}
to=${3:-1000}

if ! command -v fc-solve >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo -n)
  if apt-cache show freecell-solver-bin >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q freecell-solver-bin >/dev/null 2>&1
  fi
fi
command -v fc-solve >/dev/null || { echo "skipped: fc-solve (package freecell-solver-bin) is not installed"; exit 0; }
command -v jq >/dev/null || { echo "skipped: jq is not installed"; exit 0; }
if [ ! -x "$cli" ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARDENZA_WITH_BENCH=OFF -DKARDENZA_WITH_UI=OFF >/dev/null
  cmake --build build-release --target kardenza-cli >/dev/null || exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ours: the solver's own seconds per deal (the replay that checks each win is not counted).
"$cli" solve-stats 32 "$from" "$to" --jobs 1 > "$work/ours.jsonl"
ours_status=$?
read -r ours_decided ours_mean < <(jq -rs '[.[] | select(.summary | not)] |
  "\(map(select(.result != "unknown")) | length) \((map(.seconds) | add) / length)"' "$work/ours.jsonl")

# fc-solve: the wall time of each run on its board, its start included.
fc_decided=0
fc_ns=0
for n in $(seq "$from" "$to"); do
  "$cli" deal 32 "$n" |
    jq -r '.piles[] | select(.field // "" | test("^Tableau\\[[1-8]\\]$")) | [.cards[].card] | join(" ")' \
    > "$work/board"
  start=$(date +%s%N)
  verdict=$(fc-solve "$work/board" 2>/dev/null | grep -c -e "This game is solveable" -e "I could not solve this game")
  end=$(date +%s%N)
  fc_ns=$((fc_ns + end - start))
  fc_decided=$((fc_decided + verdict))
done
deals=$((to - from + 1))
fc_mean=$(awk -v ns="$fc_ns" -v d="$deals" 'BEGIN { printf "%.6f", ns / 1e9 / d }')

echo "FreeCell deals $from-$to: Kardenza decided $ours_decided, mean $(printf '%.4f' "$ours_mean") s;" \
     "fc-solve decided $fc_decided, mean $fc_mean s" \
     "($(awk -v a="$ours_mean" -v b="$fc_mean" 'BEGIN { printf "%.2f", a / b }')x)"
[ "$ours_status" -eq 0 ] || { echo "a win found did not replay, or a deal could not be searched"; exit 1; }
