#!/usr/bin/env bash
# The interface fits windows of any shape: laid out for 720x1280, it is scaled so that all of
# that layout shows (the shorter side of the window decides), on a landscape window, on the
# layout's own shape and on a taller phone's. On each, the screenshot shows all of TAP TO PLAY
# where the layout puts it, a press there starts the level, and a press on the MUSIC switch
# under it turns the music off.
#
# Input positions are from the bottom-left corner, probe boxes from the top-left.
# RINGFALL_RUN_DIR=folder keeps the shots.
set -euo pipefail
game="$1"
probe="${RINGFALL_PNG_PROBE:?the png probe helper}"
dir="${RINGFALL_RUN_DIR:-$(mktemp -d)}"
trap '[ -n "${RINGFALL_RUN_DIR:-}" ] || rm -rf "$dir"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

# run NAME W H: plays $dir/NAME.txt on a WxH window, writes $dir/NAME.png, .log and data/.
run() {
  local name="$1" w="$2" h="$3"
  rm -rf "$dir/$name.data"
  "$game" --frames 200 --fixed-dt 0.02 --seed 3 --width "$w" --height "$h" \
    --data-dir "$dir/$name.data" --input "$dir/$name.txt" --screenshot "$dir/$name.png" \
    --log-file "$dir/$name.log" >"$dir/$name.out" 2>&1 || { tail -20 "$dir/$name.out"; fail "$name: status $?"; }
  if grep -E '^\[(Error|Exception)\]' "$dir/$name.log"; then fail "$name: errors in the log"; fi
}
press() { echo "$1 MouseDown Left $2 $3"; echo "$(($1 + 1)) MouseUp Left $2 $3"; }
music() { sqlite3 "$dir/$1.data/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'Default:MusicVoice'"; }

# The play button: 470x128 layout units, 380 under the middle; the music switch 150x64, 150
# under the button's middle and 160 left of it. Layout units are pixels times the scale.
for shape in 1000x560 360x640 360x780; do
  w=${shape%x*} h=${shape#*x}
  read -r scale < <(awk -v w="$w" -v h="$h" 'BEGIN { s = w / 720; if (h / 1280 < s) s = h / 1280; print s }')
  at() { awk -v s="$scale" -v c="$1" -v d="$2" 'BEGIN { printf "%d", c + d * s }'; }
  cx=$((w / 2)) cy=$((h / 2))
  button_y=$(at "$cy" -380) switch_y=$(at "$cy" -530) switch_x=$(at "$cx" -160)
  # The button's box, from the top-left, a little inside its edges.
  x0=$(at "$cx" -225) x1=$(at "$cx" 225) top=$((h - $(at "$cy" -324))) bottom=$((h - $(at "$cy" -436)))
  area=$(((x1 - x0) * (bottom - top)))

  : >"$dir/title-$shape.txt"
  run "title-$shape" "$w" "$h"
  [ "$top" -ge 0 ] && [ "$bottom" -le "$h" ] || fail "$shape: the button's box leaves the screen"
  red=$("$probe" "$dir/title-$shape.png" "$x0" "$top" "$x1" "$bottom" '#F94E68' 40)
  [ "$red" -gt $((area * 2 / 5)) ] || fail "$shape: $red of $area pixels of the button's box are its colour"
  half=$((top + (bottom - top) / 2))
  lower=$("$probe" "$dir/title-$shape.png" "$x0" "$half" "$x1" "$bottom" '#F94E68' 40)
  [ "$lower" -gt $((area / 6)) ] || fail "$shape: the button's lower half is not shown ($lower)"

  press 120 "$cx" "$button_y" >"$dir/play-$shape.txt"
  run "play-$shape" "$w" "$h"
  grep -qF "game started" "$dir/play-$shape.log" || fail "$shape: the play button did not start the level"

  press 120 "$switch_x" "$switch_y" >"$dir/music-$shape.txt"
  run "music-$shape" "$w" "$h"
  [ "$(music "music-$shape")" = "0.0" ] || fail "$shape: the music switch did not turn the music off"
  grep -qF "game started" "$dir/music-$shape.log" && fail "$shape: the switch press started the level"
done
echo "ok"
