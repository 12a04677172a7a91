#!/usr/bin/env bash
# Runs that cannot do what was asked end with a message naming the cause and a non-zero status:
# an unknown setting or a value a setting cannot use, a data or cache folder that cannot be used,
# a log file or screenshot that cannot be written, a headless screenshot, and a scene or template
# of the game that does not load (or cannot be played) once the game is under way.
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

# A setting misspelt on purpose.
expect 2 "unknown setting 'platform.langauge'" --headless --frames 1 --set platform.langauge=French

# Each known flag or setting with a value it cannot use: STATUS MESSAGE ARGS, one a line.
touch "$dir/file"
mkdir -p "$dir/folder"
while IFS='|' read -r status message args; do
    [ -n "$status" ] || continue
    eval "set -- $args"
    expect "$status" "$message" --headless --frames 1 "$@"
done <<TABLE
2|--data-dir '$dir/file/data' cannot be used: it cannot be made|--data-dir "$dir/file/data"
2|--cache-dir '$dir/file' cannot be used|--cache-dir "$dir/file"
2|--set audio=loud: the output is auto, device or null|--set audio=loud
2|--set audio.meter=$dir/none/m.txt: the meter file cannot be written|--set audio.meter="$dir/none/m.txt"
2|--set platform.language=Klingon: no known language|--set platform.language=Klingon
2|--set platform.alertAnswers=yes: not a list of button indexes|--set platform.alertAnswers=yes
2|--set platform.appIdentifier=a b: not a package name|--set "platform.appIdentifier=a b"
2|--set platform.nativeMessages=$dir/none.jsonl: the feed file cannot be followed: there is no such file|--set platform.nativeMessages="$dir/none.jsonl"
2|--set platform.nativeMessages=$dir/folder: the feed file cannot be followed: it is a folder|--set platform.nativeMessages="$dir/folder"
2|--set store.webOrigin=http://store.test: not an https origin|--set store.webOrigin=http://store.test
2|--fixed-dt needs seconds between 0.0001 and 1, not '1e-300'|--fixed-dt 1e-300
1|--log-file '/dev/full' cannot be written: No space left on device|--log-file /dev/full
TABLE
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

# A map whose finish has no template to make: the level could never end, so the map does not
# load.
cp "$here/../../assets/scenes/MapTutorial.scene.json" "$dir/assets/scenes/MapTutorial.scene.json"
python3 - "$dir/assets/scenes/MapTutorial.scene.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
finish = scene["set"]["Finish"]
finish.setdefault("set", {})["MatrixUnitSpawner"] = {"unitPrefab": None}
json.dump(scene, open(path, "w"), indent=1)
PY
expect 1 "ringfall: Scene 'MapTutorial' failed to load: " --headless --fixed-dt 0.02 --frames 600 \
    --assets "$dir/assets" --scene MainGame --input "$dir/input.txt"
grep -qF "unitPrefab" <<<"$out" || { echo "FAIL: the missing template is not named"; failures=$((failures + 1)); }

[ "$failures" = 0 ] || exit 1
