#!/usr/bin/env bash
# CPU used by the game's window over a stretch of real time, on a virtual X display.
#
#   bench/window_cpu.sh [still|battle] [SECONDS]     (default: still 10)
#   HEROLINE_BIN=build-release/heroline bench/window_cpu.sh battle
#
# still:  a new game's main screen, nothing moving.
# battle: five heroes on the field fighting waves (placed through the automation driver in
#         the same data folder first, then loaded by the window).
# Prints the CPU seconds of the game process and of the X server over the stretch, which
# starts 3 s after the window opens. Needs xvfb-run and jq. A measurement, not a test: the
# machines are shared, so compare runs taken one after the other.
set -euo pipefail

mode=${1:-still}
seconds=${2:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${HEROLINE_BIN:-$root/build/heroline}
[ -x "$bin" ] || { echo "window_cpu: no game binary at $bin" >&2; exit 1; }
case "$mode" in still | battle) ;; *) echo "window_cpu: mode is still or battle" >&2; exit 2 ;; esac

scratch=$(mktemp -d)
wrapper=""
cleanup() {
  if [ -n "$wrapper" ] && kill -0 "$wrapper" 2>/dev/null; then kill "$wrapper" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ "$mode" = battle ]; then
  # Five heroes placed by dragging, then a focus loss so the save file holds them.
  {
    echo '{"cmd":"set","field":"UIManager.HeroUpnmber","value":5}'
    echo '{"cmd":"set","field":"UIManager.Gold","value":1000000}'
    for i in 0 1 2 3 4; do
      echo "{\"cmd\":\"drag\",\"from\":{\"path\":\"HeroAttribute$i\"},\"to\":{\"path\":\"Pos$((i * 3 + 1))\"},\"frames\":20}"
    done
    echo '{"cmd":"advance","seconds":2}'
    echo '{"cmd":"focus","focused":false}'
    echo '{"cmd":"quit"}'
  } | "$bin" --headless --automation --data-dir "$scratch/data" --seed 7 2>/dev/null >"$scratch/answers.txt"
  if ! jq -e -s 'all(.ok)' "$scratch/answers.txt" >/dev/null; then
    echo "window_cpu: setting up the battle failed:" >&2
    cat "$scratch/answers.txt" >&2
    exit 1
  fi
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, in clock ticks
child_named() {  # the child of $1 whose command starts with $2
  for p in $(pgrep -P "$1"); do
    case "$(cat "/proc/$p/comm")" in "$2"*) echo "$p"; return ;; esac
  done
}

SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" "$bin" --data-dir "$scratch/data" \
  >"$scratch/out.txt" 2>&1 &
wrapper=$!
sleep 3
game=$(child_named "$wrapper" "$(basename "$bin" | cut -c1-15)")
xserver=$(child_named "$wrapper" Xvfb)
[ -n "$game" ] || { echo "window_cpu: the game did not start:" >&2; cat "$scratch/out.txt" >&2; exit 1; }

hz=$(getconf CLK_TCK)
g0=$(ticks "$game"); x0=$([ -n "$xserver" ] && ticks "$xserver" || echo 0)
sleep "$seconds"
g1=$(ticks "$game"); x1=$([ -n "$xserver" ] && ticks "$xserver" || echo 0)
kill -TERM "$game"
wait "$wrapper" || true
wrapper=""

awk -v m="$mode" -v s="$seconds" -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" \
  'BEGIN { printf "%s screen, %s s: game %.2f s CPU, X server %.2f s CPU\n", m, s, g / hz, x / hz }'
