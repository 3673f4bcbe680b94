#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEROLINE_WERROR=ON
cmake --build build
./scripts/web.sh --build-only  # the browser bundle, for the browser test among the tests
ctest --test-dir build --output-on-failure -j "$(nproc)"
