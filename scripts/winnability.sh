#!/usr/bin/env bash
# The winnability survey: deals FROM..TO of every built game, each searched at the solver's
# default budget, and docs/winnability.md written from the results.
#
#   scripts/winnability.sh [--cli PATH] [--jobs N] [--shards N] [--from N] [--to N]
#                          [--games "0 1 2 ..."] [--table-only]
#
# Each game's deals are split into SHARDS interleaved shards (solve-stats --shard K/N), each
# solved by one process, JOBS processes at a time. A finished shard is kept in
# docs/winnability/GAME-K-of-N.tsv (deal, result, positions, seconds, replayed, error) and
# is not solved again: a survey stopped part way goes on where it stopped, and one run per
# machine with disjoint --games lists splits a survey over several machines. Delete a
# game's files to survey it again after the solver changed.
# CLI defaults to build-release/tools/cli/kardenza-cli (built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."

cli=build-release/tools/cli/kardenza-cli
jobs=$(nproc)
shards=4
from=1
to=200
games=$(seq 0 159)
table_only=0
usage="usage: $0 [--cli PATH] [--jobs N] [--shards N] [--from N] [--to N] [--games LIST] [--table-only]"
while [ $# -gt 0 ]; do
  case "$1" in
    --cli) cli=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --shards) shards=$2; shift 2 ;;
    --from) from=$2; shift 2 ;;
    --to) to=$2; shift 2 ;;
    --games) games=$2; shift 2 ;;
    --table-only) table_only=1; shift ;;
    -h|--help) echo "$usage"; exit 0 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done

data=docs/winnability
mkdir -p "$data"

if [ "$table_only" = 0 ]; then
  if [ ! -x "$cli" ]; then
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARDENZA_WITH_BENCH=OFF >/dev/null
    cmake --build build-release --target kardenza-cli >/dev/null
  fi
  commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
  tasks=()
  for game in $games; do
    "$cli" deal "$game" 1 >/dev/null 2>&1 || continue
    for k in $(seq 1 "$shards"); do
      [ -e "$data/$game-$k-of-$shards.tsv" ] || tasks+=("$game $k")
    done
  done
  echo "${#tasks[@]} shards to solve, $jobs at a time" >&2
  # One shard: solve-stats' lines as rows, written under the final name only when complete.
  solve_shard() {
    set -o pipefail  # a shard stopped part way is not kept
    local game=$1 k=$2 out="$data/$1-$2-of-$shards.tsv"
    local tmp="$out.part"
    [ -e "$out" ] && return 0  # solved meanwhile by another run
    {
      printf '# game %s deals %s-%s shard %s/%s solver %s\n' "$game" "$from" "$to" "$k" "$shards" "$commit"
      nice "$cli" solve-stats "$game" "$from" "$to" --jobs 1 --shard "$k/$shards" |
        jq -r 'select(.summary | not) | [.number, .result, .states, .seconds, (.replayed // ""), (.error // "")] | @tsv'
    } > "$tmp" && mv "$tmp" "$out" || { rm -f "$tmp"; return 1; }
  }
  export -f solve_shard
  export cli data from to shards commit
  printf '%s\n' "${tasks[@]}" | xargs -r -P "$jobs" -L 1 bash -c 'solve_shard $0 $1 || echo "shard $0 $1 failed" >&2'
fi

# The table, from every shard kept: a game is listed once all its shards are in.
out=docs/winnability.md
tmp=$(mktemp)
{
  echo "# How often the solver decides a deal"
  echo
  echo "Deals $from–$to of every built game, each searched at the solver's default budget"
  echo "(2 000 000 positions or 60 s). \"won\": a win was found and replayed through \`play\`;"
  echo "\"lost\": every reachable position was searched; \"unknown\": the budget ran out first."
  echo "The search sees the face-down cards. Times are seconds of one thread, on a machine"
  echo "running other searches at the same time."
  echo
  echo "Regenerate with \`scripts/winnability.sh\` (\`--help\` lists its options); the results"
  echo "per deal are in \`docs/winnability/\`, each file headed by the commit of the solver that"
  echo "made it, and a game whose files are there is not solved again. Below the table, a line"
  echo "for each game above 30 % unknown says why (from \`docs/winnability/why.tsv\`)."
  echo
  echo "| game | name | won | lost | unknown | unknown % | median s | p90 s |"
  echo "|---:|---|---:|---:|---:|---:|---:|---:|"
  pending=""
  notes=""
  for game in $(seq 0 159); do
    files=()
    for k in $(seq 1 "$shards"); do
      f="$data/$game-$k-of-$shards.tsv"
      [ -e "$f" ] && files+=("$f")
    done
    if [ "${#files[@]}" -lt "$shards" ]; then
      "$cli" deal "$game" 1 >/dev/null 2>&1 && pending="$pending $game"
      continue
    fi
    name=$("$cli" deal "$game" 1 2>/dev/null | jq -r .name)
    row=$(grep -hv '^#' "${files[@]}" | sort -t $'\t' -k4,4g | awk -F'\t' -v game="$game" -v name="$name" '
      { n++; t[n] = $4; won += $2 == "won"; lost += $2 == "lost"; unknown += $2 == "unknown";
        bad += ($2 == "won" && $5 != "true") || $6 != "" }
      function q(p,  i) { i = int(p * (n - 1) + 0.5) + 1; return t[i] }
      END {
        printf "| %d | %s | %d | %d | %d | %.1f | %.3f | %.3f |%s\n", game, name, won, lost, unknown,
               100 * unknown / n, q(0.5), q(0.9), bad ? " " bad " not replayed or failed" : ""
      }')
    echo "$row"
    # A game above 30 % unknown gets its line from docs/winnability/why.tsv (game, reason).
    share=$(echo "$row" | awk -F'|' '{print $7 + 0}')
    if awk -v s="$share" 'BEGIN {exit !(s > 30)}'; then
      why=$(awk -F'\t' -v g="$game" '$1 == g {print $2}' "$data/why.tsv" 2>/dev/null)
      notes="$notes- **$game $name**, $share % unknown: ${why:-no reason written down yet.}"$'\n'
    fi
  done
  if [ -n "$pending" ]; then
    echo
    echo "Not surveyed yet:$pending."
  fi
  if [ -n "$notes" ]; then
    echo
    echo "## Why some games leave more than 30 % unknown"
    echo
    printf '%s' "$notes"
  fi
} > "$tmp"
mv "$tmp" "$out"
echo "wrote $out" >&2
