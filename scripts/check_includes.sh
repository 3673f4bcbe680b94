#!/usr/bin/env bash
# Checks the includes of game/ and content/ against the layering of the code:
#   - a folder of game/ includes only itself and the folders before it in
#       core <- platform <- battle <- progression <- skills, rewards
#     (skills and rewards both build on progression and do not include each other; a lower
#     folder reaches a higher one at run time through an interface it declares itself);
#   - game/ and content/ never include SDL or engine/sdl/: the window, the renderer and the
#     sound device are the app's business, so the game runs the same with no window;
#   - game/ and content/ never include app/: the app is built on them (and tests/app/ on it).
# Prints each broken include as FILE:LINE with the rule it breaks and exits 1 when there is
# one. Run by the test suite (ctest: include_layers).
#   scripts/check_includes.sh [REPO]      (default: the checkout this script is in)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

mapfile -t files < <(find game content -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)
awk '
BEGIN {
  split("core platform battle progression skills rewards", names, " ")
  split("0 1 2 3 4 4", ranks, " ")
  for (i = 1; i in names; ++i) rank[names[i]] = ranks[i] + 0
  order = "core <- platform <- battle <- progression <- skills, rewards"
  broken = 0
}
FNR == 1 { files++ }
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
  s = $0
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", s)
  open = substr(s, 1, 1)
  endc = open == "<" ? ">" : "\""
  s = substr(s, 2)
  n = index(s, endc)
  if (n == 0) next
  target = substr(s, 1, n - 1)
  where = FILENAME ":" FNR ": includes " open target endc ": "

  if (target ~ /^SDL/ || target ~ /^engine\/sdl\//) {
    print where "game/ and content/ never include SDL or engine/sdl/: the game runs with no window, and only the app picks the SDL backend"
    broken++
    next
  }
  if (target ~ /^app\//) {
    print where "game/ and content/ never include app/: the app is the layer above them"
    broken++
    next
  }
  split(FILENAME, from, "/")
  if (from[1] != "game" || target !~ /^game\//) next
  split(target, to, "/")
  if (!(from[2] in rank)) {
    print FILENAME ":" FNR ": game/" from[2] "/ has no place in the folder order " order
    broken++
  } else if (!(to[2] in rank)) {
    print where "game/" to[2] "/ has no place in the folder order " order
    broken++
  } else if (to[2] != from[2] && rank[to[2]] >= rank[from[2]]) {
    allowed = ""
    for (i = 1; i in names; ++i)
      if (names[i] == from[2] || rank[names[i]] < rank[from[2]]) allowed = allowed (allowed == "" ? "" : ", ") names[i]
    print where "game/" from[2] "/ may include only game/{" allowed "} (folder order " order ")"
    broken++
  }
}
END {
  if (broken) {
    print broken " broken include(s) in " files " files of game/ and content/"
    exit 1
  }
  print "include layering: " files " files of game/ and content/, no broken include"
}' "${files[@]}"
