#!/usr/bin/env bash
# One running instance per data folder. While a game runs on a folder, a second one started on it
# says so and ends with status 1 (a windowed one shows the alert of a run that cannot go on
# first) and stores nothing there; once the first has been killed, the next one starts and saves.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
first=""
trap '[ -z "$first" ] || kill -9 "$first" 2>/dev/null || true; rm -rf "$dir"' EXIT
data="$dir/data"
fail() { echo "FAIL: $1"; echo "$out" | tail -20; exit 1; }

# stored KEY: the value under KEY in the store file (read as it stands), or "none".
stored() {
  python3 - "$data/prefs.sqlite" "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
row = db.execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "none")
PY
}

# The first instance plays on until it is killed; it has counted its launch once it has run the
# entry scene's first frames (the store is committed at the end of every frame).
"$game" --headless --fixed-dt 0.0166667 --data-dir "$data" >"$dir/first.log" 2>&1 &
first=$!
for _ in $(seq 1 1500); do
  [ "$(stored LaunchTimes 2>/dev/null || true)" = 1 ] && break
  sleep 0.02
done
out="$(cat "$dir/first.log")"
[ "$(stored LaunchTimes)" = 1 ] || fail "the first instance did not start"

# refused LABEL ARGS...: a second instance on the folder ends with status 1, naming the folder.
refused() {
  local label="$1"
  shift
  set +e
  out="$("$game" --data-dir "$data" --frames 60 --fixed-dt 0.0166667 "$@" 2>&1)"
  local status=$?
  set -e
  [ "$status" = 1 ] || fail "$label: the second instance ended with $status"
  grep -qF "already running with the data folder $data" <<<"$out" ||
    fail "$label: the second instance did not say why"
  echo "ok: $label -> $status"
}
refused "headless" --headless
refused "windowed"
grep -qF 'Alert "ringfall cannot go on" answered with button 0' <<<"$out" ||
  fail "windowed: no alert before the exit"
grep -qF "game started" <<<"$out" && fail "windowed: the refused run played"
kill -0 "$first" 2>/dev/null || fail "the first instance did not keep running"
[ "$(stored LaunchTimes)" = 1 ] || fail "a refused instance wrote the store"

# Killed, the first instance leaves no lock behind.
kill -9 "$first"
wait "$first" 2>/dev/null || true
first=""
out="$("$game" --headless --frames 60 --fixed-dt 0.0166667 --data-dir "$data" 2>&1)" ||
  fail "the next instance did not start after the kill"
[ "$(stored LaunchTimes)" = 2 ] || fail "the next instance did not save"
echo "ok: the next instance after a kill starts and saves"
