#!/usr/bin/env bash
# Do two game binaries play the same games? Runs three autoplayed games on each and compares
# the printed records byte for byte, without the wall-time fields: two hours of the unlimited
# player from a fresh game, twelve hours of the casual player (its sittings and the time away
# between them), and two hours of the unlimited player from a stage-100 save (five heroes at level 100 with every talent at 50).
#
#   tools/balance/same_records.sh OLD_BINARY NEW_BINARY
#
# Prints each case's result and the first differing lines; exits 1 when any case differs.
# A change meant to make the game faster, not different, must keep all three the same.
# Needs jq.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 OLD_BINARY NEW_BINARY" >&2; exit 2; }
command -v jq >/dev/null || { echo "same_records: jq is needed" >&2; exit 2; }
for bin in "$@"; do [ -x "$bin" ] || { echo "same_records: no binary at $bin" >&2; exit 2; }; done
# shellcheck source=saves.sh
source "$(dirname "$0")/saves.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# play NAME BINARY PLAYER SECONDS SAVE(fresh|stage100) -> the record without wall times
play() {
  local data="$scratch/$1/data"
  mkdir -p "$data"
  [ "$5" = stage100 ] && stage100_save "$data"
  "$2" --headless --autoplay "$3" --seconds "$4" --seed 1 --clock 2026-12-22T10:00:00 --data-dir "$data" \
    2>/dev/null | jq -c 'del(.wallSeconds, .microsecondsPerFrame)' >"$scratch/$1.json"
}

status=0
for run in "unlimited-2h unlimited 7200 fresh" "casual-12h casual 43200 fresh" \
  "unlimited-2h-stage100 unlimited 7200 stage100"; do
  read -r name player seconds save <<<"$run"
  play "old-$name" "$1" "$player" "$seconds" "$save" &
  old=$!
  play "new-$name" "$2" "$player" "$seconds" "$save" &
  new=$!
  wait $old
  wait $new
  if cmp -s "$scratch/old-$name.json" "$scratch/new-$name.json"; then
    echo "$name: same ($(jq -c '[.frames, .autoplay.stage]' "$scratch/new-$name.json") frames, stage)"
  else
    echo "$name: DIFFERENT"
    diff <(jq . "$scratch/old-$name.json") <(jq . "$scratch/new-$name.json") | head -20 || true
    status=1
  fi
done
exit $status
