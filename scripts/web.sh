#!/usr/bin/env bash
# The browser build: installs what is missing, builds the bundle into build-web/ and serves
# it with a plain static server.
#
#   scripts/web.sh                      build, then serve on http://127.0.0.1:8080/
#   scripts/web.sh --build-only         build only (the test command does this)
#   scripts/web.sh --host 0.0.0.0       serve to every network the machine is on, so a phone
#                                       on the same network can open http://<machine>:8080/
#   scripts/web.sh --port 9000          another port
#
# The server binds 127.0.0.1 unless told otherwise: only this machine can reach it.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --host) host=${2:?--host needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "web.sh: unknown argument $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
  esac
  shift
done

./scripts/setup.sh
# emscripten's optimizer runs on node and needs Debian's acorn, which node does not find alone.
# (grep reads the whole list: stopping early would break dpkg's pipe under pipefail.)
acorn=$(dpkg -L node-acorn | grep '/acorn/package.json$')
acorn=${acorn%%$'\n'*}
export NODE_PATH=${acorn%/acorn/package.json}

# Configured once; later runs only build (CMake configures again by itself when it must).
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build-web
[ "$build_only" = 1 ] && exit 0

exec node scripts/serve_web.mjs build-web/site --host "$host" --port "$port"
