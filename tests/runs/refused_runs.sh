#!/usr/bin/env bash
# Runs that cannot do what was asked end with a message naming the cause and a non-zero status:
# an unknown setting, a log file or screenshot that cannot be written, a headless screenshot, and
# a scene or template of the game that does not load once the game is under way.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
failures=0

# expect STATUS MESSAGE ARGS...: the run ends with STATUS and its output holds MESSAGE.
expect() {
    local status="$1" message="$2"
    shift 2
    set +e
    out="$("$game" --data-dir "$dir/data" "$@" 2>&1)"
    got=$?
    set -e
    if [ "$got" != "$status" ] || ! grep -qF -- "$message" <<<"$out"; then
        echo "FAIL: ringfall $* ended with $got (expected $status and \"$message\")"
        tail -5 <<<"$out"
        failures=$((failures + 1))
    else
        echo "ok: $* -> $got"
    fi
}

expect 2 "unknown setting 'platform.langauge'" --headless --frames 1 --set platform.langauge=French
expect 2 "the log file '$dir/none/log.txt' cannot be opened" --headless --frames 1 \
    --log-file "$dir/none/log.txt"
expect 2 "--screenshot needs a window" --headless --frames 1 --screenshot "$dir/shot.png"
expect 1 "Screenshot '$dir/none/shot.png' could not be written" --frames 2 --width 90 --height 160 \
    --screenshot "$dir/none/shot.png"

# A truncated main game: the entry scene loads it after its preloads, and the run ends there.
cp -r "$here/../../assets" "$dir/assets"
head -c 300 "$here/../../assets/scenes/MainGame.scene.json" >"$dir/assets/scenes/MainGame.scene.json"
expect 1 "ringfall: Scene 'MainGame' failed to load: " --headless --fixed-dt 0.02 --frames 2000 \
    --assets "$dir/assets"

# A broken map: a level that cannot load ends the run instead of an endless fall.
cp "$here/../../assets/scenes/MainGame.scene.json" "$dir/assets/scenes/MainGame.scene.json"
echo '{ "objects": [ ' >"$dir/assets/scenes/MapTutorial.scene.json"
printf '30 MouseDown Left 360 260\n31 MouseUp Left 360 260\n' >"$dir/input.txt"
expect 1 "ringfall: Scene 'MapTutorial' failed to load: " --headless --fixed-dt 0.02 --frames 600 \
    --assets "$dir/assets" --scene MainGame --input "$dir/input.txt"

[ "$failures" = 0 ] || exit 1
