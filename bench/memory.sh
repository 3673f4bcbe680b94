#!/usr/bin/env bash
# Resident memory of the real game binary after it starts and after a busy battle, in a
# window (under Xvfb, with SDL's dummy sound device so that sounds are loaded and mixed as on
# a desktop) and headless (under the automation driver, which draws nothing).
#
#   bench/memory.sh [window|headless|both] [BINARY] [RUNS]   default both, build-release/heroline, 3
#   bench/memory.sh both OLD NEW [RUNS]                      two binaries in turns, side by side
#   MEMORY_BATTLE_SECONDS=20 bench/memory.sh
#
# "start": a player who has played before (a save at stage 1 with no hero), the main screen
# drawn for 3 s. "battle": five heroes placed by dragging their portraits, then
# MEMORY_BATTLE_SECONDS of fighting (monsters, projectiles, floating numbers, coins, sounds).
# Each figure is read from /proc/PID/status: VmRSS (resident now), VmHWM (the peak so far)
# and RssAnon (the game's own memory; the rest is mapped files such as the binary and the
# shared libraries). Prints the median of RUNS runs of each, in MB of 1024 kB. Needs jq and,
# for the window, xvfb-run. A measurement, not a test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
modes=${1:-both}
shift || true
bins=()
runs=3
for a in "$@"; do
  if [[ "$a" =~ ^[0-9]+$ ]]; then runs=$a; else bins+=("$a"); fi
done
[ ${#bins[@]} -gt 0 ] || bins=("$root/build-release/heroline")
battle=${MEMORY_BATTLE_SECONDS:-20}
case "$modes" in window | headless) ;; both) modes="window headless" ;; *) echo "memory: mode is window, headless or both" >&2; exit 2 ;; esac
for b in "${bins[@]}"; do [ -x "$b" ] || { echo "memory: no binary at $b" >&2; exit 1; }; done
command -v jq >/dev/null || { echo "memory: jq is needed" >&2; exit 1; }
case "$modes" in *window*) command -v xvfb-run >/dev/null || { echo "memory: xvfb-run is needed for the window" >&2; exit 1; } ;; esac

scratch=$(mktemp -d)
wrapper=""
cleanup() {
  if [ -n "$wrapper" ] && kill -0 "$wrapper" 2>/dev/null; then kill "$wrapper" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# VmRSS, VmHWM and RssAnon of a process, in kB, on one line.
reading() { awk '/^VmRSS:/ { r = $2 } /^VmHWM:/ { h = $2 } /^RssAnon:/ { a = $2 } END { print r, h, a }' "/proc/$1/status"; }

plain_save() { mkdir -p "$1" && echo '{"Gold":500.0,"CheckPoint":1,"allheroes":[]}' >"$1/ByJson.json"; }

# The requests that place five heroes by dragging their portraits onto the field.
place_heroes() {
  echo '{"cmd":"set","field":"UIManager.HeroUpnmber","value":5}'
  echo '{"cmd":"set","field":"UIManager.Gold","value":10000000}'
  local i
  for i in 0 1 2 3 4; do
    echo "{\"cmd\":\"drag\",\"from\":{\"path\":\"HeroAttribute$i\"},\"to\":{\"path\":\"Pos$((i * 3 + 1))\"},\"frames\":10}"
  done
}

# One headless run: prints "start: R H A" and "battle: R H A".
headless_measure() {
  local bin=$1 data=$scratch/headless answer pid
  rm -rf "$data"
  plain_save "$data"
  coproc GAME { exec "$bin" --headless --automation --data-dir "$data" --seed 7 --clock 2026-12-22T10:00:00 2>/dev/null; }
  pid=$GAME_PID
  ask() {
    echo "$1" >&"${GAME[1]}"
    read -r answer <&"${GAME[0]}"
    jq -e '.ok' <<<"$answer" >/dev/null || { echo "memory: the game refused $1: $answer" >&2; return 1; }
  }
  ask '{"cmd":"advance","seconds":3}'
  echo "start: $(reading "$pid")"
  while read -r request; do ask "$request"; done < <(place_heroes)
  ask "{\"cmd\":\"advance\",\"seconds\":$battle}"
  echo "battle: $(reading "$pid")"
  ask '{"cmd":"quit"}'
  wait "$pid" || true
}

# The game process under xvfb-run's wrapper.
game_under() {
  local p
  for p in $(pgrep -P "$1"); do
    case "$(cat "/proc/$p/comm")" in "$2"*) echo "$p"; return ;; esac
  done
}

# One window of `seconds` on the data folder: prints "R H A" at its end.
window_run() {
  local bin=$1 data=$2 seconds=$3 game
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" "$bin" --data-dir "$data" --seed 7 \
    >"$scratch/window.out" 2>&1 &
  wrapper=$!
  for _ in $(seq 50); do
    game=$(game_under "$wrapper" "$(basename "$bin" | cut -c1-15)")
    [ -n "$game" ] && grep -q "playing in a window" "$data/game.log" 2>/dev/null && break
    sleep 0.1
  done
  [ -n "$game" ] || { echo "memory: the window did not open:" >&2; cat "$scratch/window.out" >&2; exit 1; }
  sleep "$seconds"
  reading "$game"
  kill -TERM "$game"
  wait "$wrapper" || true
  wrapper=""
}

window_measure() {
  local bin=$1 data=$scratch/window answers
  rm -rf "$data"
  plain_save "$data"
  echo "start: $(window_run "$bin" "$data" 3)"
  # The same folder with five heroes on the field, saved by a focus loss, then opened again.
  rm -rf "$data"
  plain_save "$data"
  answers=$({ place_heroes; echo '{"cmd":"focus","focused":false}'; echo '{"cmd":"quit"}'; } |
    "$bin" --headless --automation --data-dir "$data" --seed 7 2>/dev/null)
  jq -e -s 'all(.ok)' <<<"$answers" >/dev/null || { echo "memory: placing the heroes failed: $answers" >&2; exit 1; }
  echo "battle: $(window_run "$bin" "$data" "$battle")"
}

# The median of column $3 of the readings named $2 ("start" or "battle") in file $1, in MB.
median() {
  grep "^$2:" "$1" | awk -v c="$3" '{ print $c }' | sort -n |
    awk '{ v[NR] = $1 } END { printf "%5.1f", v[int((NR + 1) / 2)] / 1024 }'
}
medians() { echo "VmRSS $(median "$1" "$2" 2)  VmHWM $(median "$1" "$2" 3)  RssAnon $(median "$1" "$2" 4)"; }

for mode in $modes; do
  for run in $(seq "$runs"); do
    for i in "${!bins[@]}"; do "${mode}_measure" "${bins[$i]}" >>"$scratch/$mode-$i"; done
  done
  for i in "${!bins[@]}"; do
    for when in start battle; do
      printf '%-8s %-6s %s  (%s, median of %s)\n' "$mode" "$when" "$(medians "$scratch/$mode-$i" "$when")" \
        "${bins[$i]}" "$runs"
    done
  done
done
