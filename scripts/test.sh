#!/usr/bin/env bash
# Installs what is missing, makes three builds and runs every test in the two native ones:
#   build/             gcc, warnings as errors, build type Check (-O1: quick to compile)
#   build-web/         the browser bundle, which the browser test opens
#   build-clang-asan/  clang with AddressSanitizer and UndefinedBehaviorSanitizer, warnings
#                      as errors, and the fuzz targets of fuzz/ when there are any; no
#                      benchmarks (they measure nothing useful there)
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
ctest --test-dir build-clang-asan --output-on-failure -j "$(nproc)"
