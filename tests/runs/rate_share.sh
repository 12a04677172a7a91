#!/usr/bin/env bash
# The rate prompt and the screenshot share in a scene driven by scripted clicks. First launch
# (offscreen window): the prompt shows once and is answered "Later" (no display for dialogs), and
# the share leaves a PNG of the frame in the data folder while the desktop's Android side answers
# Unsupported. Second launch on the same data folder: the prompt is answered "Decline" (a scripted
# answer). Third launch: the decline is kept, so no prompt shows.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$here/assets" "$dir/assets"
cp "$here/tests/data/share/scenes/RateShare.scene.json" "$dir/assets/scenes/"
echo "scenes/RateShare.scene.json" >>"$dir/assets/scenes.txt"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"

# The share's PNG is written on a worker thread, in wall-clock time, while the frames run as
# fast as they can: the first launch, which checks the share, runs long enough for a loaded
# machine.
run() {
  local label="$1" log="$2" frames="$3"
  shift 3
  local status=0
  "$game" --frames "$frames" --fixed-dt 0.02 --assets "$dir/assets" --data-dir "$dir/data" \
    --scene RateShare --input "$here/tests/data/share/input.txt" --log-file "$log" "$@" \
    >"$dir/out.txt" 2>&1 || status=$?
  run_fail() { echo "FAIL ($label): $1"; cat "$dir/out.txt"; exit 1; }
  [ "$status" -eq 0 ] || run_fail "exit status $status"
  if grep -E '^\[(Error|Exception)\]' "$log"; then run_fail "errors in the log"; fi
}
count() { grep -cF -- "$1" "$2" || true; }
fail() { echo "FAIL: $1"; exit 1; }

run "first launch" "$dir/first.log" 400
[ "$(count '[Info] RateShareHelper Inited' "$dir/first.log")" = 1 ] || fail "the service did not start once"
[ "$(count 'Alert "Rate Us" answered' "$dir/first.log")" = 1 ] || fail "the prompt did not show exactly once"
[ "$(count '[Info] Rate Later' "$dir/first.log")" = 1 ] || fail "the prompt was not answered Later"
[ "$(count 'Android share: unsupported' "$dir/first.log")" = 1 ] || fail "the share did not reach the Android side once"
png="$dir/data/social_sharing_tmp.png"
[ -s "$png" ] || fail "no shared PNG in the data folder"
signature="$(od -An -tx1 -N8 "$png" | tr -d ' \n')"
[ "$signature" = "89504e470d0a1a0a" ] || fail "the shared file is not a PNG"
width=$((16#$(od -An -tx1 -j16 -N4 "$png" | tr -d ' \n')))
height=$((16#$(od -An -tx1 -j20 -N4 "$png" | tr -d ' \n')))
[ "$width" = 720 ] && [ "$height" = 1280 ] || fail "the PNG is ${width}x${height}, not the screen's 720x1280"
ls "$dir/data" | grep -v -e '^social_sharing_tmp.png$' | grep -q social && fail "a temporary file was left"

run "second launch" "$dir/second.log" 90 --set platform.alertAnswers=1
[ "$(count 'Alert "Rate Us" answered with button 1 (scripted)' "$dir/second.log")" = 1 ] ||
  fail "the second launch's prompt was not answered Decline"
[ "$(count 'Rate Later' "$dir/second.log")" = 0 ] || fail "Later ran on the second launch"

run "third launch" "$dir/third.log" 90 --headless
[ "$(count 'Alert "Rate Us"' "$dir/third.log")" = 0 ] || fail "the decline was not kept: the prompt showed again"
echo "ok"
