#!/usr/bin/env bash
# A long soak of the optimised game: the built-in player with an immortal fighter plays WAVES
# waves (500 by default) headless, and every 50 waves the game reports the frame-time
# percentiles of those waves and the resident memory then and at its peak. Memory should stay
# flat from wave 50 on.
#
#   scripts/soak.sh [WAVES [SEED]]
#
# The table is printed as the reports come; the whole log is kept in build/soak/soak.log.
set -euo pipefail
cd "$(dirname "$0")/.."

waves=${1:-500}
seed=${2:-1}
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${HORDE_JOBS:-4}" --target horde-arena >/dev/null
mkdir -p build/soak
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

echo "soak of $waves waves, seed $seed"
printf '%6s %9s %9s %9s %9s %9s %11s %11s\n' wave "play s" "p50 ms" "p95 ms" "p99 ms" \
  "max ms" "resident MB" "peak MB"
start=$(date +%s)
build/release/horde-arena --headless --autoplay --immortal --waves "$waves" --seed "$seed" \
  --data-dir "$data" 2>&1 | tee build/soak/soak.log |
  sed -unE 's/^soak: wave ([0-9]+) won at ([0-9.]+) s of play; frame time p50 ([0-9.]+) ms, p95 ([0-9.]+) ms, p99 ([0-9.]+) ms, max ([0-9.]+) ms over [0-9]+ frames; resident memory ([0-9.]+) MB, peak ([0-9.]+) MB$/\1 \2 \3 \4 \5 \6 \7 \8/p' |
  while read -r wave play p50 p95 p99 max resident peak; do
    printf '%6s %9s %9s %9s %9s %9s %11s %11s\n' "$wave" "$play" "$p50" "$p95" "$p99" "$max" \
      "$resident" "$peak"
  done
echo "done in $(($(date +%s) - start)) s of wall time"
