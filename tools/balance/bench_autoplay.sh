#!/usr/bin/env bash
# The autoplayer's speed: 24 hours of game time of the unlimited player, three runs per
# binary; prints each run's wall time and cost per frame, each binary's median, and with two
# binaries the ratio of their medians. Two binaries run in turns (old, new, old, new, ...),
# so that both see the same load of a shared machine.
#
#   tools/balance/bench_autoplay.sh [--from new|stage100] [BINARY [BINARY2]]
#
#   --from new       a new game, the guided first hunt and all (the default)
#   --from stage100  a stage-100 save: five heroes at level 100 with every talent at 50
#   BINARY           default build-release/heroline
#   BENCH_SECONDS=S  game time per run (default 86400); BENCH_RUNS=N runs per binary (3)
#
# Build it first: cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release &&
# cmake --build build-release --target heroline. Needs jq.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
from=new
if [ "${1:-}" = --from ]; then
  from=$2
  shift 2
fi
case "$from" in new | stage100) ;; *) echo "bench_autoplay: --from new or stage100, not $from" >&2; exit 2 ;; esac
bins=("$@")
[ ${#bins[@]} -gt 0 ] || bins=("$root/build-release/heroline")
seconds=${BENCH_SECONDS:-86400}
runs=${BENCH_RUNS:-3}
for bin in "${bins[@]}"; do [ -x "$bin" ] || { echo "bench_autoplay: no binary at $bin" >&2; exit 1; }; done
command -v jq >/dev/null || { echo "bench_autoplay: jq is needed" >&2; exit 1; }
# shellcheck source=saves.sh
source "$root/tools/balance/saves.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "bench_autoplay: $seconds s of game time, unlimited player, from ${from/new/a new game}, $runs runs per binary"
declare -A walls
for run in $(seq "$runs"); do
  for i in "${!bins[@]}"; do
    bin=${bins[$i]}
    data="$scratch/b$i-run$run"
    mkdir -p "$data"
    [ "$from" = stage100 ] && stage100_save "$data"
    out=$("$bin" --headless --autoplay unlimited --seconds "$seconds" --seed "$run" --clock 2026-12-22T10:00:00 \
                 --data-dir "$data" 2>"$scratch/stderr-b$i-run$run.txt")
    walls[$i]+="$(jq '.wallSeconds' <<<"$out") "
    jq -r --arg bin "$bin" --arg run "$run" '"\($bin) run \($run): \(.wallSeconds | . * 10 | round / 10) s of wall time, \(.frames) frames, \(.microsecondsPerFrame | . * 100 | round / 100) µs a frame, stage \(.autoplay.stage)"' <<<"$out"
  done
done

medians=()
for i in "${!bins[@]}"; do
  # The middle value (the upper middle for an even count).
  m=$(tr ' ' '\n' <<<"${walls[$i]}" | grep . | sort -g | sed -n "$((runs / 2 + 1))p")
  medians+=("$m")
  echo "median: $m s of wall time for $seconds s of game time (${bins[$i]}; runs: ${walls[$i]% })"
done
if [ ${#bins[@]} -eq 2 ]; then
  awk -v a="${medians[0]}" -v b="${medians[1]}" 'BEGIN { printf "ratio: the second binary takes %.3f of the first one'"'"'s time\n", b / a }'
fi
