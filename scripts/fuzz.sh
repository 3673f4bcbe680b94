#!/usr/bin/env bash
# The longer fuzz run: every reader's fuzz target at once for RUNS inputs each (default 10
# million), split over PROCESSES processes per target (default 1) that share what they find,
# starting from the seed corpus in fuzz/corpus/<name> and what earlier runs found.
#
#   scripts/fuzz.sh [RUNS [PROCESSES]]     e.g. scripts/fuzz.sh 10000000 3 on a 15-core machine
#
# Builds the targets in build-clang-asan/ (the test command's clang sanitizer build) and
# prints each target's runs and end. Inputs found go to build-clang-asan/fuzz/found/<name>;
# a crash or a failed check leaves its input as build-clang-asan/fuzz/<name>-crash-<hash>
# and the target's log in build-clang-asan/fuzz/<name>.log, and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
processes=${2:-1}
build=build-clang-asan
targets=(save_reader settings_reader table_loader request_parser host_callback date_time command_line folder_restore save_code_reader)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DHEROLINE_SANITIZE=ON -DHEROLINE_FUZZ=ON -DHEROLINE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/fuzz/found/$t"
  for p in $(seq 1 "$processes"); do
    "$build/fuzz/$t" -runs=$((runs / processes)) -print_final_stats=1 -artifact_prefix="$build/fuzz/$t-" \
      "$build/fuzz/found/$t" "fuzz/corpus/$t" >"$build/fuzz/$t.$p.log" 2>&1 &
    pids+=("$t:$!")
  done
done
failed=0
declare -A executed=() status=()
for entry in "${pids[@]}"; do
  t=${entry%%:*}
  wait "${entry##*:}" || { status[$t]="FAILED (see $build/fuzz/$t.*.log)"; failed=1; }
done
for t in "${targets[@]}"; do
  total=0
  for p in $(seq 1 "$processes"); do
    n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz/$t.$p.log" | grep -o '[0-9]*$' || echo 0)
    total=$((total + n))
  done
  echo "fuzz: $t: $total runs, ${status[$t]:-no crash}"
done
exit "$failed"
