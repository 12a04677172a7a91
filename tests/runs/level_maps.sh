#!/usr/bin/env bash
# The maps through the executable, from a fresh data folder: the main game loads the tutorial
# map; the play button (scripted input) starts it, the stack falls through its neutral rings and
# wins; continue stores level 1 and the main game loads the map of level 1, which is played with
# a few taps to its end, won or lost. Started again on the same folder, the game loads the map
# of the stored level once more. A windowed run with the gizmo layer on draws its markers.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $1"; echo "$out" | grep -vF 'Preload' | tail -40; exit 1; }

# The play and continue buttons stand at (360, 260) on a 720x1280 screen; taps go below them.
cat >"$dir/input.txt" <<'SCRIPT'
90   MouseDown Left 360 260
91   MouseUp   Left 360 260
1500 MouseDown Left 360 260
1501 MouseUp   Left 360 260
1560 MouseDown Left 360 260
1561 MouseUp   Left 360 260
1640 TouchDown 0 360 900
1641 TouchUp   0
1700 TouchDown 0 360 900
1701 TouchUp   0
SCRIPT
out="$("$game" --headless --frames 3600 --fixed-dt 0.0166667 --seed 3 --data-dir "$dir/data" \
  --input "$dir/input.txt" 2>&1)"
grep -qF "[MapFlow] Loading map 'MapTutorial'" <<<"$out" || fail "the tutorial map was not loaded"
grep -qE "Analytics: game finished, won true, score [0-9]+, level 0" <<<"$out" ||
  fail "the tutorial (neutral rings only) was not won"
grep -qF "[MapFlow] Loading map 'Map2'" <<<"$out" || fail "level 1 did not load its map, Map2"
grep -qF "Analytics: game started, level 1" <<<"$out" || fail "the numbered map did not start"
grep -qE "Analytics: game finished, won (true|false), score [0-9]+, level 1" <<<"$out" ||
  fail "the numbered map was not played to its end"
if grep -E '^\[(Error|Exception)\]' <<<"$out"; then fail "errors in the log"; fi

# Quit and start again: the stored level still names the same map.
out="$("$game" --headless --frames 120 --fixed-dt 0.0166667 --seed 4 --data-dir "$dir/data" 2>&1)"
grep -qF "[MapFlow] Loading map 'Map2'" <<<"$out" || fail "a new start did not load the stored level's map"

# The gizmo layer: spawner markers drawn over the frame while the spawners live.
out="$("$game" --frames 30 --fixed-dt 0.0166667 --data-dir "$dir/data2" --gizmos \
  --screenshot "$dir/gizmos.png" 2>&1)"
[ -s "$dir/gizmos.png" ] || fail "no screenshot with the gizmo layer"
echo "ok: $(grep -cF '[MapFlow] Loading map' <<<"$out") map loaded with the gizmo layer on"
