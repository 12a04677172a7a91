#!/usr/bin/env bash
# The interface widgets in one scene, offscreen: a progress bar with its caps and a gradient
# fill, a label that widens with its text, a panel closed by Escape through its button, a coin
# burst flying to its counter and sparks gathering at a target. One run stops before any key,
# one after them; their screenshots are checked pixel by pixel.
set -euo pipefail
game="$1"
probe="${RINGFALL_PNG_PROBE:?the png probe helper}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
cp -r "$here/assets" "$dir/assets"
cp "$here/tests/data/widgets/WidgetShowcase.scene.json" "$dir/assets/scenes/"
echo "scenes/WidgetShowcase.scene.json" >>"$dir/assets/scenes.txt"
# C starts the coin burst and the sparks; Escape closes the panel. The last frame comes one
# second after C: images are on their way and the sparks have gathered.
cat >"$dir/input.txt" <<'SCRIPT'
20 KeyDown C
21 KeyUp C
30 KeyDown Escape
31 KeyUp Escape
SCRIPT
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
run() {  # frames, screenshot, extra flags
  out="$("$game" --frames "$1" --fixed-dt 0.0166667 --seed 7 --assets "$dir/assets" \
    --data-dir "$dir/data" --scene WidgetShowcase --screenshot "$2" "${@:3}" 2>&1)" ||
    fail "the run of $1 frames ended with status $?"
  if grep -qE "^\[?(Error|Exception|Warning)|failed to load|unknown" <<<"$out"; then
    fail "the run of $1 frames logged a problem"
  fi
}
run 10 "$dir/before.png"
run 82 "$dir/after.png" --input "$dir/input.txt"
[ -n "${WIDGET_SHOWCASE_KEEP:-}" ] && cp "$dir/before.png" "$dir/after.png" "$WIDGET_SHOWCASE_KEEP/"

# Screen pixels from the top left; the canvas centre is (360, 640).
count() {  # shot X Y W H '#RRGGBB' tolerance: pixels of the box near the colour
  "$probe" "$1" "$2" "$3" $(($2 + $4)) $(($3 + $5)) "$6" "$7"
}
near() {  # what, shot, x, y, '#RRGGBB', tolerance: the one pixel is near the colour
  [ "$(count "$2" "$3" "$4" 1 1 "$5" "$6")" -eq 1 ] || fail "$1: ($3, $4) is not near $5"
}
for shot in before after; do
  f="$dir/$shot.png"
  # The bar at 60 %: the start cap in the progress colour, the end cap empty, the fill lighter
  # at its top than at its bottom, the unfilled part in the background colour.
  near "$shot start cap" "$f" 90 190 "#CCFF00" 3
  near "$shot end cap" "$f" 630 190 "#334D40" 3
  near "$shot fill top" "$f" 200 172 "#FFFF00" 12
  near "$shot fill bottom" "$f" 200 208 "#8FB300" 12
  near "$shot unfilled bar" "$f" 540 190 "#334D40" 3
done
# Before the keys: the label is five characters (100 pixels) wide, the panel is open, the
# sparks are not out yet.
near "narrow label" "$dir/before.png" 260 340 "#191926" 3
near "open panel" "$dir/before.png" 250 540 "#9933B2" 3
[ "$(count "$dir/before.png" 470 1090 100 100 "#4CFFFF" 40)" -eq 0 ] || fail "sparks before C"
# After them: the label reads "Coins collected", 300 pixels wide; the panel is gone.
near "widened label" "$dir/after.png" 300 340 "#2A48A9" 6
near "closed panel" "$dir/after.png" 250 540 "#191926" 3
# Coins on their way: some still around the start, some between it and the counter, which is
# there (its corner, where no arriving coin reaches).
around_start="$(count "$dir/after.png" 50 680 220 220 "#FFD919" 10)"
[ "$around_start" -ge 3000 ] || fail "only $around_start coin pixels around the start"
on_way="$(count "$dir/after.png" 300 720 250 240 "#FFD919" 10)"
[ "$on_way" -ge 800 ] || fail "only $on_way coin pixels on the way to the counter"
near "coin counter" "$dir/after.png" 640 1020 "#CC7319" 3
# The sparks gathered on their target (100 x 100 box around it) and left their start.
gathered="$(count "$dir/after.png" 460 1090 100 100 "#4CFFFF" 60)"
[ "$gathered" -ge 150 ] || fail "only $gathered spark pixels at the target"
left="$(count "$dir/after.png" 110 1090 100 100 "#4CFFFF" 60)"
[ "$left" -le 20 ] || fail "$left spark pixels still at the start"
echo "ok"
