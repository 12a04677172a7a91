#!/usr/bin/env bash
# A windowed run in real time holds the frame-rate target (60 a second) where the swap does not
# wait: the offscreen driver has no vertical sync, and without the cap the frames of a small
# window take a few milliseconds each. 300 frames must then take at least 4.9 s (5 s at the
# target). Only a lower bound is checked, which a busy machine cannot break. Headless runs and
# runs with --fixed-dt are not held back (the other run scripts rely on that).
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen
start=$(date +%s%N)
"$game" --frames 300 --width 90 --height 160 --data-dir "$dir/data" >"$dir/log" 2>&1 || {
    tail -20 "$dir/log"
    echo "FAIL: the run failed"
    exit 1
}
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "300 frames in ${elapsed} ms"
[ "$elapsed" -ge 4900 ] || { echo "FAIL: 300 frames took ${elapsed} ms: the frame rate is not held"; exit 1; }
