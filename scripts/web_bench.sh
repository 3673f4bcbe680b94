#!/usr/bin/env bash
# The page's speed, measured by the browser itself: the cost of a frame in a busy late battle
# (bench/web_frame_bench.mjs) and Lighthouse's mobile scores (bench/web_lighthouse.mjs). Run by
# hand; not part of the test command.
#
#   scripts/web_bench.sh                       the bundle in build-web/site
#   scripts/web_bench.sh --baseline DIR        and an older bundle (a copy of an earlier
#                                              build-web/site), measured in turns in the same run
#
# Lighthouse is the one npm package the project uses; it is installed from
# tests/web/package-lock.json the first time.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/web.sh --build-only
if [ ! -f tests/web/node_modules/lighthouse/package.json ]; then
  npm ci --prefix tests/web --no-audit --no-fund
fi
node bench/web_frame_bench.mjs --site build-web/site "$@"
node bench/web_lighthouse.mjs --site build-web/site "$@"
