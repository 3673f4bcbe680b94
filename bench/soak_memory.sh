#!/usr/bin/env bash
# Memory over a long run: the resident set after 30 game days must be within 10 % of the set
# after 1 day, for the plain headless run and for the unlimited autoplayer, both from a late
# save (stage 389, five heroes at level 300 with every talent at 50).
#
#   bench/soak_memory.sh [plain|autoplay|both] [BINARY]     default both, build-release/heroline
#   SOAK_DAYS=30 SOAK_BOUND=10 bench/soak_memory.sh
#
# Each mode plays a 1-day and a SOAK_DAYS-day run side by side; all of them run at once.
# A run's figure is its resident set at the end of its play: the last reading taken before
# the game's final save (the save stamps the stored settings with the end time), so the
# summary the game prints afterwards is not counted. Prints both figures of each mode, with
# their anonymous part (the game's own memory; the rest is mapped files, such as the binary,
# which the kernel may drop and read back under load), and exits 1 when a long run's
# resident set is more than SOAK_BOUND % above its 1-day run's. Run by hand: on a
# shared machine the plain mode takes about six minutes and the autoplayer about half an hour.
# Build it first: cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release &&
# cmake --build build-release --target heroline. Needs jq.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
modes=${1:-both}
bin=${2:-$root/build-release/heroline}
days=${SOAK_DAYS:-30}
bound=${SOAK_BOUND:-10}
case "$modes" in plain | autoplay) ;; both) modes="plain autoplay" ;; *) echo "soak_memory: mode is plain, autoplay or both" >&2; exit 2 ;; esac
[ -x "$bin" ] || { echo "soak_memory: no binary at $bin" >&2; exit 1; }
command -v jq >/dev/null || { echo "soak_memory: jq is needed" >&2; exit 1; }
scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

late_save() {
  local heroes="" c
  for c in 0 1 2 3 4; do
    heroes+="${heroes:+,}{\"pos\":$((c * 3 + 1)),\"ismen\":$c,\"level\":300,\"damage\":50,\"PctDamage\":50,\"crit\":50,\"PctCrit\":50,\"PctSkill\":50}"
  done
  printf '{"Gold":1000000.0,"CheckPoint":389,"allheroes":[%s]}' "$heroes" >"$1/ByJson.json"
}

# Readings of one run, a line each: the resident set and its anonymous part in kB, then the
# stored end-of-run time as the settings held it just after (empty before the first save).
watch_run() {
  local pid=$1 data=$2 out=$3 rss stamp
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { r = $2 } /^RssAnon:/ { a = $2 } END { if (r != "") print r, a }' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] || break
    stamp=$(jq -r '."离线时间".value // ""' "$data/prefs.json" 2>/dev/null || true)
    echo "$rss $stamp" >>"$out"
    sleep 0.5
  done
}

start_run() {  # mode, days
  local name="$1-$2" args=()
  mkdir -p "$scratch/$name"
  late_save "$scratch/$name"
  [ "$1" = autoplay ] && args=(--autoplay unlimited)
  "$bin" --headless "${args[@]}" --seconds $(($2 * 86400)) --seed 1 --clock 2026-12-22T10:00:00 \
    --data-dir "$scratch/$name" >"$scratch/$name.out" 2>/dev/null &
  local pid=$!
  pids+=("$pid")
  watch_run "$pid" "$scratch/$name" "$scratch/$name.rss" &
  pids+=("$!")
}

# The resident set and its anonymous part in kB of the last reading before the final save,
# or nothing.
figure() {
  local name=$1 final
  final=$(jq -r '."离线时间".value // ""' "$scratch/$name/prefs.json" 2>/dev/null || true)
  awk -v final="$final" '{ stamp = substr($0, length($1 " " $2) + 2) } stamp != final { last = $1 " " $2 } END { print last }' \
    "$scratch/$name.rss"
}

began=$(date +%s)
for mode in $modes; do
  start_run "$mode" 1
  start_run "$mode" "$days"
done
wait
took=$(($(date +%s) - began))

failed=0
for mode in $modes; do
  read -r short shortAnon <<<"$(figure "$mode-1")" || true
  read -r long longAnon <<<"$(figure "$mode-$days")" || true
  if [ -z "${short:-}" ] || [ -z "${long:-}" ]; then
    echo "$mode: no reading was taken during play" >&2
    failed=1
    continue
  fi
  verdict=$(awk -v s="$short" -v l="$long" -v sa="$shortAnon" -v la="$longAnon" -v b="$bound" 'BEGIN {
    pct = (l - s) * 100 / s
    printf "%.1f MB after 1 day, %.1f MB after DAYS days: %+.1f %% (bound %s %%) %s; anonymous %.1f and %.1f MB", s / 1024, l / 1024, pct, b, (pct <= b ? "ok" : "BROKEN"), sa / 1024, la / 1024
  }')
  echo "$mode: ${verdict/DAYS/$days}"
  case "$verdict" in *BROKEN*) failed=1 ;; esac
done
echo "wall time: $((took / 60)) min $((took % 60)) s"
exit "$failed"
