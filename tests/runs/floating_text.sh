#!/usr/bin/env bash
# The floating "Perfect +N" stays inside a 603-pixel-wide window at the top of its pop: in a copy
# of the game's assets whose rings are all neutral (every landing is a Perfect) and whose floating
# text is painted a flat green that nothing else in the level shows, the frames about the largest
# swing of the first pop show the text, and none of it in the outermost columns of either side.
set -euo pipefail
game="$1"
probe="${RINGFALL_PNG_PROBE:?the png probe helper}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$(cd "$(dirname "$0")" && pwd)/../../assets" "$dir/assets"
sed -E -i 's/"skinId": -?[0-9]+/"skinId": -1/' "$dir/assets/templates/Ring.template.json"
sed -i 's/"#FFF4C2"/"#00FF00"/' "$dir/assets/templates/effects/FlyTips.template.json"

# The play button at (360, 260) from the bottom of a 720x1280 screen scales to (301, 218) here.
# The stack lands on the first ring at frame 168; the text swings out to its largest near 174.
cat >"$dir/input.txt" <<'SCRIPT'
30 MouseDown Left 301 218
31 MouseUp   Left 301 218
SCRIPT
for frame in 172 174 176; do
  rm -rf "$dir/data"
  "$game" --frames "$frame" --fixed-dt 0.0166667 --seed 7 --scene MainGame --width 603 \
    --height 1072 --assets "$dir/assets" --data-dir "$dir/data" --input "$dir/input.txt" \
    --screenshot "$dir/shot.png" >"$dir/log" 2>&1 || { cat "$dir/log"; echo "FAIL: the run failed"; exit 1; }
  shown="$("$probe" "$dir/shot.png" 0 0 603 1072 '#00FF00' 60)"
  [ "$shown" -ge 10000 ] || { echo "FAIL: frame $frame shows $shown pixels of the text, no pop"; exit 1; }
  for edge in "0 0 6 1072" "597 0 603 1072"; do
    # shellcheck disable=SC2086
    at="$("$probe" "$dir/shot.png" $edge '#00FF00' 60)"
    [ "$at" -eq 0 ] || { echo "FAIL: frame $frame: $at pixels of the text at the edge ($edge)"; exit 1; }
  done
done
echo "ok"
