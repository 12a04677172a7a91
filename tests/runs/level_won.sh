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

# A kill in the 1.5 s between the win and its result screen keeps the whole win: the level and
# that win's scores go in one commit. The game is killed the moment its file shows the level.
kill_data="$dir/kill-data"
"$game" --headless --frames 5399 --fixed-dt 0.0166667 --seed 7 --assets "$dir/assets" \
  --scene MainGame --data-dir "$kill_data" --input "$dir/play.txt" >"$dir/kill.log" 2>&1 &
player=$!
set +e
python3 - "$kill_data/prefs.sqlite" "$player" <<'PY'
import os, signal, sqlite3, sys, time
path, player = sys.argv[1], int(sys.argv[2])
deadline = time.monotonic() + 240
db = None
while time.monotonic() < deadline:
    try:
        if db is None and os.path.exists(path):
            db = sqlite3.connect("file:" + path + "?mode=ro", uri=True, isolation_level=None)
        row = db and db.execute("SELECT value FROM prefs WHERE key = 'Default:Level'").fetchone()
    except sqlite3.Error:
        row = None
    if row and row[0] >= 1:
        os.kill(player, signal.SIGKILL)
        sys.exit(0)
    time.sleep(0.001)
sys.exit("the level was never stored")
PY
watched=$?
{ wait "$player"; } 2>/dev/null  # no job notice for the kill
status=$?
set -e
out="$(cat "$dir/kill.log")"
[ "$watched" = 0 ] || fail "the won level never reached the file"
[ "$status" = 137 ] || fail "the game was not killed (status $status)"
kept="$(python3 - "$kill_data/prefs.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
get = lambda key: (db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone() or ["none"])[0]
print(get("Default:Level"), get("Default:TopScore"), get("Default:TotalScore"))
PY
)"
read -r level top total <<<"$kept"
score="${won##*score }"
[ "$level $top $total" = "1 $score $score" ] ||
  fail "killed before the result, the store kept level, top and total score: $kept (won $score)"
grep -qF "Level Pass" <<<"$out" && echo "note: the kill came after the result screen"
echo "ok: $won; killed before the result, the store kept level $level and scores $top, $total"
