#!/usr/bin/env bash
# A whole level lost through the executable: the game as it starts (the entry scene loads
# "MainGame"), the play button clicked by scripted input, then a finger held down off the buttons. Every accepted tap pops a ball, so
# the stack runs out and the level is lost; continue keeps the stored level.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/input.txt" <<'SCRIPT'
150 MouseDown Left 360 260
151 MouseUp   Left 360 260
160 TouchDown 0 360 900
520 TouchUp   0
720 MouseDown Left 360 260
721 MouseUp   Left 360 260
780 MouseDown Left 360 260
781 MouseUp   Left 360 260
SCRIPT
out="$("$game" --headless --frames 840 --fixed-dt 0.0166667 --seed 7 \
  --data-dir "$dir/data" --input "$dir/input.txt" 2>&1)"
fail() { echo "FAIL: $1"; echo "$out" | tail -40; exit 1; }
grep -qF "MainGameScene Loaded" <<<"$out" || fail "the entry scene did not load MainGame"
grep -qF "Analytics: game started, level 0" <<<"$out" || fail "the level did not start"
grep -qF "[ColorBallPlayer] Level Failed, score" <<<"$out" || fail "the level was not lost"
grep -qF "Level Pass" <<<"$out" && fail "the level was won"
grep -qF "Analytics: game finished, won false" <<<"$out" || fail "no loss report"
[ "$(grep -cF 'Analytics: game started, level 0' <<<"$out")" -eq 2 ] ||
  fail "after a loss the next try should start at level 0 again"
echo "ok: $(grep -F 'Level Failed' <<<"$out" | head -1)"
