#!/usr/bin/env bash
# ringfall --screenshot FILE --frames N writes the last frame as a PNG of the window's size.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
"$game" --frames 3 --width 360 --height 640 --data-dir "$dir/data" --screenshot "$dir/shot.png" >"$dir/log" 2>&1 || {
    cat "$dir/log"
    echo "ringfall failed"
    exit 1
}
[ -s "$dir/shot.png" ] || { cat "$dir/log"; echo "no screenshot written"; exit 1; }
# PNG signature, then the IHDR chunk's width and height (big-endian) at bytes 16..23.
signature="$(od -An -tx1 -N8 "$dir/shot.png" | tr -d ' \n')"
[ "$signature" = "89504e470d0a1a0a" ] || { echo "not a PNG: $signature"; exit 1; }
width=$((16#$(od -An -tx1 -j16 -N4 "$dir/shot.png" | tr -d ' \n')))
height=$((16#$(od -An -tx1 -j20 -N4 "$dir/shot.png" | tr -d ' \n')))
[ "$width" = 360 ] && [ "$height" = 640 ] || { echo "size ${width}x${height}, expected 360x640"; exit 1; }
