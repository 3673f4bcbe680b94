#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# A new build folder is RelWithDebInfo; one the test command made (Check) is kept as it is.
cmake -S . -B build -G Ninja
cmake --build build --target heroline
exec ./build/heroline "$@"
