#!/usr/bin/env bash
# The autoplayer's speed: 24 hours of game time with the active policy from a stage-100
# save (five heroes at level 100 with every talent at 50), three times; prints each run's
# wall time and cost per frame, and the median.
#
#   tools/balance/bench_autoplay.sh [BINARY]      default build-release/heroline
#
# Build it first: cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release &&
# cmake --build build-release --target heroline. Needs jq.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$root/build-release/heroline}
seconds=${BENCH_SECONDS:-86400}
[ -x "$bin" ] || { echo "bench_autoplay: no binary at $bin" >&2; exit 1; }
command -v jq >/dev/null || { echo "bench_autoplay: jq is needed" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

walls=()
for run in 1 2 3; do
  data="$scratch/run$run"
  mkdir -p "$data"
  heroes=""
  for c in 0 1 2 3 4; do
    heroes+="${heroes:+,}{\"pos\":$((c * 3 + 1)),\"ismen\":$c,\"level\":100,\"damage\":50,\"PctDamage\":50,\"crit\":50,\"PctCrit\":50,\"PctSkill\":50}"
  done
  printf '{"Gold":1000000.0,"CheckPoint":100,"allheroes":[%s]}' "$heroes" >"$data/ByJson.json"
  out=$("$bin" --headless --autoplay active --seconds "$seconds" --seed "$run" --clock 2026-12-22T10:00:00 \
               --data-dir "$data" 2>"$scratch/stderr$run.txt")
  wall=$(jq '.wallSeconds' <<<"$out")
  walls+=("$wall")
  jq -r --arg run "$run" '"run \($run): \(.wallSeconds | . * 10 | round / 10) s of wall time, \(.frames) frames, \(.microsecondsPerFrame | . * 10 | round / 10) µs a frame, stage \(.autoplay.stage)"' <<<"$out"
done
median=$(printf '%s\n' "${walls[@]}" | sort -g | sed -n 2p)
echo "median: $median s of wall time for $seconds s of game time"
