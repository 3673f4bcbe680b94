#!/usr/bin/env bash
# Installs everything the build, the game and the tests need, from Debian packages.
# Safe to run again: apt-get skips what is already there. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  # the sanitizer build: clang, its sanitizer and fuzzer runtimes, llvm-symbolizer for reports
  clang libclang-rt-14-dev llvm
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-wqy-microhei
  nlohmann-json3-dev
  # the command-line parser (header only)
  libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool
  jq
  # tools/balance: the balance report's charts
  python3 python3-matplotlib
  # tools/balance: the sweep tool and the report run their games as tasks on Dask
  python3-distributed
  # The browser build and its test: the compiler, its JavaScript parser, a browser and its driver.
  emscripten node-acorn nodejs
  chromium chromium-driver
)

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
echo "setup: all packages present"
