#!/usr/bin/env bash
# Fullscreen on an X server with no window manager (a virtual 960x540 landscape screen): F11
# turns a 270x480 window into one that covers the screen, drawn whole (TAP TO PLAY where the
# fitted layout puts it) and answering presses (one there starts the level); Alt+Enter turns
# it back into the window it was, drawn as a run that never left it. The same once more under
# a window manager when openbox is installed (it is not needed).
#
# Input positions are from the bottom-left corner, probe boxes from the top-left.
# RINGFALL_RUN_DIR=folder keeps the shots.
set -euo pipefail
game="$1"
probe="${RINGFALL_PNG_PROBE:?the png probe helper}"
screen_w=960 screen_h=540
if [ -z "${RINGFALL_RUN_XVFB:-}" ]; then
  export RINGFALL_RUN_XVFB=1
  exec xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" bash "$0" "$@"
fi
export SDL_VIDEODRIVER=x11  # a DISPLAY without an answering server would fall back to offscreen
dir="${RINGFALL_RUN_DIR:-$(mktemp -d)}"
manager=""
trap '[ -z "$manager" ] || kill "$manager" 2>/dev/null; [ -n "${RINGFALL_RUN_DIR:-}" ] || rm -rf "$dir"' EXIT
fail() { echo "FAIL${label:+ ($label)}: $1"; exit 1; }

# run NAME: plays $dir/NAME.txt in a 270x480 window, writes $dir/NAME.png and $dir/NAME.log.
run() {
  local name="$1"
  rm -rf "$dir/data" "$dir/$name.log"  # the log is appended to
  "$game" --frames 140 --fixed-dt 0.02 --seed 3 --width 270 --height 480 --data-dir "$dir/data" \
    --input "$dir/$name.txt" --screenshot "$dir/$name.png" --log-file "$dir/$name.log" \
    >"$dir/$name.out" 2>&1 || { tail -20 "$dir/$name.out"; fail "$name: status $?"; }
  if grep -E '^\[(Error|Exception)\]' "$dir/$name.log"; then fail "$name: errors in the log"; fi
}
size() { od -An -tu1 -j16 -N8 "$dir/$1.png" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
press() { echo "$1 MouseDown Left $2 $3"; echo "$(($1 + 1)) MouseUp Left $2 $3"; }

# The play button covering the screen: the 720x1280 layout at 540/1280 of its size, the button
# 470x128 at 380 under the middle, so (381..579, 403..457) from the top-left, its middle 110 up.
check_all() {
  {
    echo "40 KeyDown F11"
    echo "41 KeyUp F11"
  } >"$dir/covered.txt"
  run covered
  [ "$(size covered)" = "${screen_w}x${screen_h}" ] || fail "fullscreen is $(size covered)"
  red=$("$probe" "$dir/covered.png" 390 408 570 452 '#F94E68' 40)
  [ "$red" -gt 3000 ] || fail "the play button is not drawn in fullscreen ($red pixels)"

  { cat "$dir/covered.txt"; press 80 480 110; } >"$dir/pressed.txt"
  run pressed
  grep -qF "game started" "$dir/pressed.log" || fail "a press in fullscreen did not start the level"

  {
    cat "$dir/covered.txt"
    echo "70 KeyDown LeftAlt"
    echo "71 KeyDown Return"
    echo "72 KeyUp Return"
    echo "73 KeyUp LeftAlt"
  } >"$dir/back.txt"
  : >"$dir/never.txt"
  run back
  run never
  [ "$(size back)" = "270x480" ] || fail "back from fullscreen the window is $(size back)"
  changed=$("$probe" --diff "$dir/back.png" "$dir/never.png" 0 0 270 480)
  [ "$changed" -lt 200 ] || fail "back from fullscreen, $changed pixels differ from a run in the window"
}

label="no window manager"
check_all
grep -qF "No window manager handles fullscreen" "$dir/covered.log" || fail "no log line says how"

if command -v openbox >/dev/null; then
  label="openbox"
  openbox >/dev/null 2>&1 &
  manager=$!
  sleep 1
  check_all
  grep -qF "No window manager handles fullscreen" "$dir/covered.log" && fail "it covered the display itself"
fi
echo "ok"
