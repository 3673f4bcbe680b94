#!/usr/bin/env bash
# Installs what is missing, makes three builds and runs every test in the two native ones:
#   build/             gcc, warnings as errors, build type Check (-O1: quick to compile)
#   build-web/         the browser bundle, which the browser test opens
#   build-clang-asan/  clang with AddressSanitizer and UndefinedBehaviorSanitizer, warnings
#                      as errors, and the fuzz targets of fuzz/ when there are any; no
#                      benchmarks (they measure nothing useful there); every test but the
#                      browser test and the balance sweep, which run in build/ only
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Check -DHEROLINE_WERROR=ON
cmake --build build
./scripts/web.sh --build-only  # the browser bundle, for the browser test among the tests
ctest --test-dir build --output-on-failure -j "$(nproc)"

# Line tables only: enough for the sanitizers' reports to name files and lines.
cmake -S . -B build-clang-asan -G Ninja -DCMAKE_BUILD_TYPE=Check -DCMAKE_CXX_FLAGS_CHECK="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DHEROLINE_WERROR=ON -DHEROLINE_SANITIZE=ON -DHEROLINE_FUZZ=ON -DHEROLINE_BENCHMARKS=OFF
cmake --build build-clang-asan
# The browser test and the balance sweep run once, in the gcc suite above: the first checks
# the browser bundle, the same in both suites, and the second the balance scripts around
# the binary, whose play the sanitizers see in the end-to-end autoplay tests. Under the
# sanitizers they would only take the suite's longest minutes again.
ctest --test-dir build-clang-asan --output-on-failure -j "$(nproc)" -E '^(web\.browser|balance_sweep_local)$'

