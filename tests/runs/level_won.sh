#!/usr/bin/env bash
# A whole level won through the executable: a copy of the game's assets whose rings have only
# neutral segments (every landing matches), the play button clicked by scripted input, no taps.
# The stack falls to the finish and wins, which stores the next level; continue moves on, and the
# next level's play button reports level 1.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$here/../../assets" "$dir/assets"
sed -E -i 's/"skinId": -?[0-9]+/"skinId": -1/' "$dir/assets/templates/Ring.template.json"

# The play and continue buttons stand at the same place: (360, 260) on a 720x1280 screen.
cat >"$dir/input.txt" <<'SCRIPT'
30   MouseDown Left 360 260
31   MouseUp   Left 360 260
5400 MouseDown Left 360 260
5401 MouseUp   Left 360 260
5460 MouseDown Left 360 260
5461 MouseUp   Left 360 260
SCRIPT
out="$("$game" --headless --frames 5520 --fixed-dt 0.0166667 --seed 7 --assets "$dir/assets" \
  --scene MainGame --data-dir "$dir/data" --input "$dir/input.txt" 2>&1)"
fail() { echo "FAIL: $1"; echo "$out" | tail -40; exit 1; }
grep -qF "Analytics: game started, level 0" <<<"$out" || fail "the level did not start"
grep -qF "[ColorBallPlayer] Level Pass, score" <<<"$out" || fail "the level was not won"
grep -qF "Level Failed" <<<"$out" && fail "the level was lost"
grep -qF "Analytics: game finished, won true" <<<"$out" || fail "no win report"
grep -qF "Analytics: game started, level 1" <<<"$out" || fail "continue did not store the next level"
won="$(grep -F 'Level Pass' <<<"$out" | head -1)"

# A player who ends the game on the result, without continue, keeps the win: the next launch
# plays level 1.
head -2 "$dir/input.txt" >"$dir/play.txt"
run() {
  "$game" --headless --frames "$1" --fixed-dt 0.0166667 --seed 7 --assets "$dir/assets" \
    --scene MainGame --data-dir "$dir/quit-data" --input "$dir/play.txt" 2>&1
}
out="$(run 5399)"
grep -qF "[ColorBallPlayer] Level Pass" <<<"$out" || fail "the level was not won before the quit"
out="$(run 40)"
grep -qF "Analytics: game started, level 1" <<<"$out" || fail "the win was lost by quitting on the result"
echo "ok: $won"
