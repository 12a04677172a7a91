#!/usr/bin/env bash
# A scene with the game camera chasing its target, spinning rings, a turning sky and fog runs
# headless and in a window, and draws its last frame.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$here/assets" "$dir/assets"
cat >"$dir/assets/scenes/MotionRun.scene.json" <<'SCENE'
{ "objects": [
  { "name": "Environment", "components": [
      { "type": "SkyboxSetter", "skybox": "materials/Sky" },
      { "type": "SkyboxRotator", "RotationPerSecond": 2, "rotateEnabled": true },
      { "type": "FogSetter", "fog": true, "fogMode": "Linear", "fogColor": [0.99, 0.84, 0.72, 1.0],
        "fogStartDistance": 14, "fogEndDistance": 48, "fogDensity": 0.03 } ] },
  { "template": "templates/GameCamera",
    "set": { "ChaseCamera": { "lookAt": "camTarget/CamLook", "moveTo": "camTarget/CamMove" } } },
  { "template": "templates/CamTarget", "id": "camTarget" },
  { "name": "Ring", "components": [ { "type": "Rotator", "rotation": [0, 0, 120] } ] },
  { "name": "Sinker", "components": [
      { "type": "TweenObject", "autoDestroy": false, "start": [0, 0, 0], "end": [0, -30, 0] } ] }
] }
SCENE
echo "scenes/MotionRun.scene.json" >>"$dir/assets/scenes.txt"
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
for mode in headless window; do
  flags=()
  # The headless null device draws nothing, so only the window run writes its frame.
  if [ "$mode" = headless ]; then flags+=(--headless); else flags+=(--screenshot "$dir/$mode.png"); fi
  out="$("$game" "${flags[@]}" --frames 90 --fixed-dt 0.0166667 --assets "$dir/assets" \
    --data-dir "$dir/data-$mode" --scene MotionRun 2>&1)" ||
    fail "$mode run ended with status $?"
  if grep -qE "^\[?(Error|Exception)|failed to load|unknown" <<<"$out"; then fail "$mode run logged an error"; fi
done
[ -s "$dir/window.png" ] || fail "the window run wrote no frame"
echo "ok"
