#!/usr/bin/env bash
# The game camera keeps the ball stack in the frame when a tap throws it up: in a copy of the
# game's assets whose balls are painted a flat green that nothing else in the level shows, the
# frames after a tap near the top of a bounce still show several balls of the stack under the
# band that holds the level and score texts (the top 250 of 1280 rows).
set -euo pipefail
game="$1"
probe="${RINGFALL_PNG_PROBE:?the png probe helper}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$(cd "$(dirname "$0")" && pwd)/../../assets" "$dir/assets"
for i in 0 1 2; do
  echo '{"shader": "unlit", "color": [0, 1, 0, 1]}' >"$dir/assets/materials/Ball$i.material.json"
done

# The play button at (360, 260) from the bottom of a 720x1280 screen; the stack lands on the
# first ring about frame 185 and is near the top of its bounce at 215, when Space taps.
cat >"$dir/input.txt" <<'SCRIPT'
30  MouseDown Left 360 260
31  MouseUp   Left 360 260
215 KeyDown Space
216 KeyUp   Space
SCRIPT
ball_area=2000 # pixels of one ball on screen, a little under what the camera shows
for frame in 222 235 250; do
  rm -rf "$dir/data"
  "$game" --frames "$frame" --fixed-dt 0.0166667 --seed 7 --scene MainGame --width 720 \
    --height 1280 --assets "$dir/assets" --data-dir "$dir/data" --input "$dir/input.txt" \
    --screenshot "$dir/shot.png" >"$dir/log" 2>&1 || { cat "$dir/log"; echo "FAIL: the run failed"; exit 1; }
  grep -qF "game started" "$dir/log" || { cat "$dir/log"; echo "FAIL: the level did not start"; exit 1; }
  below="$("$probe" "$dir/shot.png" 0 250 720 1280 '#00FF00' 60)"
  [ "$below" -ge $((4 * ball_area)) ] || {
    echo "FAIL: frame $frame shows $below stack pixels under the band, not 4 balls' worth"
    exit 1
  }
done
echo "ok"
