#!/usr/bin/env bash
# The tower at its end, on the result of a won level in a 603x1072 window: in a copy of the game's
# assets whose rings are all neutral (the stack falls to the finish untouched), whose pole is
# painted a flat blue and whose FINISH label a flat green, nothing else in the level shows either.
# Under the band at the top the bare pole stays a thin rod (at most an eighth of the window wide),
# nothing of it shows under the finish (the tower ends there), and the balls that scattered on
# the win leave the FINISH label readable.
set -euo pipefail
game="$1"
probe="${RINGFALL_PNG_PROBE:?the png probe helper}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$(cd "$(dirname "$0")" && pwd)/../../assets" "$dir/assets"
sed -E -i 's/"skinId": -?[0-9]+/"skinId": -1/' "$dir/assets/templates/Ring.template.json"
echo '{"shader": "unlit", "color": [0, 0, 1, 1]}' >"$dir/assets/materials/Pole.material.json"
sed -i 's/"color": \[1, 1, 1, 1\]/"color": [0, 1, 0, 1]/' "$dir/assets/templates/Finish.template.json"

# The play button at (360, 260) from the bottom of a 720x1280 screen scales to (301, 218) here.
# The stack lands on the finish near frame 950; the result shows 1.5 s later.
cat >"$dir/input.txt" <<'SCRIPT'
30 MouseDown Left 301 218
31 MouseUp   Left 301 218
SCRIPT
"$game" --frames 1600 --fixed-dt 0.0166667 --seed 7 --scene MainGame --width 603 --height 1072 \
  --assets "$dir/assets" --data-dir "$dir/data" --input "$dir/input.txt" \
  --screenshot "$dir/shot.png" >"$dir/log" 2>&1 || { cat "$dir/log"; echo "FAIL: the run failed"; exit 1; }
grep -qF "[ColorBallPlayer] Level Pass" "$dir/log" || { tail -20 "$dir/log"; echo "FAIL: the level was not won"; exit 1; }

# Ten rows just under the band (which ends at row 180).
pole_top="$("$probe" "$dir/shot.png" 0 190 603 200 '#0000FF' 60)"
[ "$pole_top" -le $((10 * 603 / 8)) ] || {
  echo "FAIL: the pole is $((pole_top / 10)) pixels wide under the band, a wedge"
  exit 1
}
# Rows under the continue button, which hides the finish's front rim; fog tints the pole there.
pole_below="$("$probe" "$dir/shot.png" 0 910 603 1072 '#0000FF' 200)"
[ "$pole_below" -eq 0 ] || { echo "FAIL: $pole_below pixels of pole under the finish"; exit 1; }
# The label shows about 2600 pixels of its fill unhidden.
label="$("$probe" "$dir/shot.png" 0 600 603 800 '#00FF00' 60)"
[ "$label" -ge 2200 ] || { echo "FAIL: only $label pixels of the FINISH label show"; exit 1; }
echo "ok: pole $((pole_top / 10)) pixels wide under the band, label $label pixels"
