#!/usr/bin/env bash
# The leaderboard from the title screen, against the loopback dreamlo service: the game starts
# from the entry scene, the environment names the service, scripted input presses the title
# screen's leaderboard button, and the screenshots and the log show the loading tip, then the
# rows with the player's own row on top; a rename changes the own row; a service that never
# answers gives the failure tip after the five-second wait, and a stopped one at once; names in
# other scripts are drawn in their own characters and long names fit their rows.
#
# Screen 360x640 (the interface at half its 720x1280 layout). Input positions are from the
# bottom-left corner, probe boxes from the top-left. RINGFALL_RUN_DIR=folder keeps the shots.
set -euo pipefail
game="$1"
server_bin="${RINGFALL_DREAMLO_SERVER:?the dreamlo test server helper}"
probe="${RINGFALL_PNG_PROBE:?the png probe helper}"
dir="${RINGFALL_RUN_DIR:-$(mktemp -d)}"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  server_pid=""
}
trap 'stop_server; [ -n "${RINGFALL_RUN_DIR:-}" ] || rm -rf "$dir"' EXIT
out=""
fail() { echo "FAIL: $1"; [ -n "$out" ] && tail -30 <<<"$out"; exit 1; }

start_server() {  # start_server [--slow]
  stop_server
  rm -f "$dir/env"
  "$server_bin" "$dir/env" "$@" \
    --seed "GamePlay_a1|300|0|Ann" --seed "GameCenter_b2|200|0|<b>Bob</b>" \
    --seed "Cid|100|0|Cid" >"$dir/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 200); do [ -s "$dir/env" ] && break; sleep 0.05; done
  [ -s "$dir/env" ] || fail "the dreamlo test server did not start"
}

# run NAME FRAMES DATA: plays $dir/NAME.txt, writes $dir/NAME.png and $dir/NAME.log.
run() {
  local name="$1" frames="$2" data="$3"
  out="$(env $(cat "$dir/env") "$game" --frames "$frames" --fixed-dt 0.02 --seed 3 \
    --width 360 --height 640 --data-dir "$data" --input "$dir/$name.txt" \
    --screenshot "$dir/$name.png" --log-file "$dir/$name.log" 2>&1)" || fail "$name: status $?"
  if grep -E '^\[(Error|Exception)\]' "$dir/$name.log"; then fail "$name: errors in the log"; fi
}

count() { "$probe" "$dir/$1.png" "${@:2}"; }  # count SHOT X0 Y0 X1 Y1 COLOUR TOLERANCE
differ() { "$probe" --diff "$dir/$1.png" "$dir/$2.png" "${@:3}"; }

# Rows stand 68 px apart from y 100 (62 high); the tips text sits in the middle.
row_box() { local top=$((100 + 68 * $1)); echo "16 $((top + 4)) 344 $((top + 58))"; }
row_paper() { count "$1" $(row_box "$2") '#F3F5FB' 3; }      # the row's background
name_box() { local top=$((100 + 68 * $1)); echo "118 $((top + 4)) 344 $((top + 58))"; }
own_colour() { count "$1" $(row_box 0) '#DB9019' 40; }        # the own row's colour
tips_ink() { count "$1" 20 250 340 390 '#C9D3F2' 12; }

press() { echo "$1 MouseDown Left $2 $3"; echo "$(($1 + 1)) MouseUp Left $2 $3"; }
press_leaderboard() { press "$1" 180 205; }  # above the play button
press_edit() { press "$1" 326 596; }          # the panel's top-right corner
press_close() { press "$1" 34 596; }          # the panel's top-left corner
press_name_field() { press "$1" 180 393; }
press_confirm() { press "$1" 180 323; }

click=150  # the title screen is up well before this frame

# 1. The rows: the own row first, then the board's three in its order.
start_server
press_leaderboard $click >"$dir/rows.txt"
run rows $((click + 60)) "$dir/data"
[ "$(own_colour rows)" -gt 40 ] || fail "no own row on top"
for i in 0 1 2 3; do
  [ "$(row_paper rows $i)" -gt 4000 ] || fail "row $i is not shown"
done
[ "$(row_paper rows 4)" -lt 100 ] || fail "a fifth row is shown for a board of three"
[ "$(count rows $(row_box 1) '#DB9019' 40)" -lt 5 ] || fail "another row has the own colour"
[ "$(tips_ink rows)" -lt 40 ] || fail "the tips text stays over the rows"
grep -qF "/lb/pubA1/pipe" "$dir/server.log" || fail "the service got no read"

# 2. A rename from the panel: the own row shows the new name when the panel opens again; the
# board's rows stay as they were.
{
  press_leaderboard $click
  press_edit $((click + 40))
  press_name_field $((click + 50))
  for k in $(seq 0 19); do
    echo "$((click + 60 + 2 * k)) KeyDown Backspace"
    echo "$((click + 61 + 2 * k)) KeyUp Backspace"
  done
  echo "$((click + 110)) Text \"Ringo\""
  press_confirm $((click + 120))
  press_close $((click + 140))
  press_leaderboard $((click + 160))
} >"$dir/renamed.txt"
run renamed $((click + 220)) "$dir/data"
[ "$(sqlite3 "$dir/data/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'Default:DreamloPlayerName'")" = Ringo ] ||
  fail "the rename was not stored"
[ "$(differ rows renamed $(name_box 0))" -gt 50 ] || fail "the own row's name did not change"
for i in 1 2 3; do
  [ "$(differ rows renamed $(row_box $i))" -eq 0 ] || fail "row $i changed"
done

# 3. A service that holds its answers: the loading tip, still there just before the wait of
# five seconds ends (250 frames of 0.02 s), the failure tip just after.
start_server --slow
press_leaderboard $click >"$dir/loading.txt"
cp "$dir/loading.txt" "$dir/waiting.txt"
cp "$dir/loading.txt" "$dir/timedout.txt"
run loading $((click + 20)) "$dir/data"
[ "$(tips_ink loading)" -gt 150 ] || fail "no loading tip"
[ "$(row_paper loading 0)" -lt 100 ] || fail "rows while loading"
run waiting $((click + 240)) "$dir/data"
[ "$(differ loading waiting 20 250 340 390)" -eq 0 ] || fail "the tip changed before the wait ended"
run timedout $((click + 262)) "$dir/data"
[ "$(differ loading timedout 20 250 340 390)" -gt 200 ] || fail "no failure tip after the wait"
[ "$(row_paper timedout 0)" -lt 100 ] || fail "rows after a failed load"

# 4. A stopped service: the same failure tip, at once.
stop_server
press_leaderboard $click >"$dir/stopped.txt"
run stopped $((click + 20)) "$dir/data"
[ "$(differ timedout stopped 20 250 340 390)" -eq 0 ] || fail "not the failure tip"
grep -qF "Dreamlo Request Failed:read" "$dir/stopped.log" || fail "the failed read was not logged"

# 5. Names in other scripts, and long ones. A Chinese name is drawn by a face that has its
# characters: its pixels differ from the boxes of a name of two characters no face has (the own
# face draws every missing character as the same box). A name past the 24-character cap ends in
# its ellipsis inside the row: nothing is drawn in the row's right margin, past the text's own
# rectangle (x 338 to 348), where a name running on would be clipped.
start_server --seed "Li|250|0|李四" --seed "Long|200|0|Bartholomew Maximilian von Wolfgangsburg" \
  --seed "Odd|150|0|$(printf '\u0378\u0379')"
press_leaderboard $click >"$dir/names.txt"
run names $((click + 60)) "$dir/names-data"
# The rows: the own one, Ann 300, the Chinese name 250, the long one and Bob 200, the two
# unknown characters 150, Cid 100.
[ "$(row_paper names 6)" -gt 4000 ] || fail "the rows of a board of six are not all shown"
line_box() { local top=$((100 + 68 * $1)); echo "118 $((top + 4)) 200 $((top + 30))"; }
# Row 2's name line against row 5's, three rows (204 pixels) lower.
[ "$(differ names names $(line_box 2) 204)" -gt 100 ] || fail "the Chinese name is drawn as boxes"
margin() { local top=$((100 + 68 * $1)); count names 339 $((top + 4)) 348 $((top + 58)) '#F3F5FB' 3; }
[ "$(margin 3)" -eq $((9 * 54)) ] || fail "the long name runs past its row's text ($(margin 3) of $((9 * 54)))"

# 6. No board configured: the button is hidden and a press there opens nothing.
: >"$dir/env"
press_leaderboard $click >"$dir/unset.txt"
run unset $((click + 20)) "$dir/unset-data"
[ "$(tips_ink unset)" -lt 40 ] && [ "$(row_paper unset 0)" -lt 100 ] || fail "a panel opened"
echo "ok"
