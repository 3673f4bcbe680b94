#!/usr/bin/env bash
# The random-kill soak by hand: ROUNDS SIGKILLs (default 1000) at random moments around each
# kind of reward (achievement claim, offline gold, an advertised treasure box, a full and a
# bought rebirth and their stones, a star rank, the gift code), played through the real
# binary under the driver with nothing in the game. Each next start must find the progress
# exactly as before the reward or exactly as after it, and after it whenever the reward was
# acknowledged. Prints the figures; the test suite runs 16 rounds.
#
#   scripts/kill_soak.sh [ROUNDS] [BUILD_DIR]
set -euo pipefail
rounds="${1:-1000}"
build="${2:-build}"
here="$(cd "$(dirname "$0")/.." && pwd)"
binary="$here/$build/tests/e2e_tests"
if [[ ! -x "$binary" ]]; then
  echo "kill_soak: no $binary; build first (cmake --build $build)" >&2
  exit 2
fi
KILL_SOAK_ROUNDS="$rounds" "$binary" --gtest_filter='KillSoak.*' --gtest_brief=1
