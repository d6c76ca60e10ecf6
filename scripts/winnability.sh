#!/usr/bin/env bash
# Writes docs/winnability.md: for every built game, how many of deals FROM..TO the solver
# wins, proves lost or leaves unknown at its default budget, and the median and p90 time.
#   scripts/winnability.sh [CLI] [FROM] [TO] [JOBS]
# CLI defaults to build-release/tools/cli/kardenza-cli (built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build-release/tools/cli/kardenza-cli}
from=${2:-1}
to=${3:-200}
jobs=${4:-$(nproc)}
if [ ! -x "$cli" ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKARDENZA_WITH_BENCH=OFF >/dev/null
  cmake --build build-release --target kardenza-cli >/dev/null
fi
out=docs/winnability.md
tmp=$(mktemp)
{
  echo "# How often the solver decides a deal"
  echo
  echo "Deals $from–$to of every built game, each searched at the solver's default budget"
  echo "(2 000 000 positions, 60 s). \"won\": a win was found (and replayed); \"lost\": every"
  echo "reachable position was searched; \"unknown\": the budget ran out. The search sees the"
  echo "face-down cards."
  echo
  echo "Regenerate with \`scripts/winnability.sh\` (arguments: CLI FROM TO JOBS)."
  echo
  echo "| game | name | won | lost | unknown | unknown % | median s | p90 s |"
  echo "|---:|---|---:|---:|---:|---:|---:|---:|"
  for game in $(seq 0 159); do
    name=$("$cli" deal "$game" 1 2>/dev/null | jq -r .name) || continue
    summary=$("$cli" solve-stats "$game" "$from" "$to" --jobs "$jobs" | tail -n 1)
    echo "$summary" | jq -r --arg name "$name" \
      '"| \(.game) | \($name) | \(.won) | \(.lost) | \(.unknown) | \((100 * .unknown / .deals * 10 | round) / 10) | \(.median_seconds) | \(.p90_seconds) |"'
  done
} > "$tmp"
mv "$tmp" "$out"
echo "wrote $out"
