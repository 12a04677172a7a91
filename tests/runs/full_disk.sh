#!/usr/bin/env bash
# A nearly full disk at launch keeps the progress. On a 1 MiB memory file system filled to the
# last block, a game at level 5 plays level 5 with saving off (one error, the file left as it
# is); the next launch, with space again, plays level 5 and saves. Mounting needs the right to
# (root with the capability); without it the run is skipped (status 77) and the unit tests of the
# store cover the same faults through a failing file layer.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
disk="$dir/disk"
mkdir "$disk"
if ! mount -t tmpfs -o size=1m ringfall-test "$disk" 2>/dev/null; then
  rm -rf "$dir"
  echo "skipped: no tmpfs can be mounted here"
  exit 77
fi
trap 'umount "$disk"; rm -rf "$dir"' EXIT
data="$disk/data"
# From the entry scene (which counts the launch) to the play button of the main game.
printf '200 MouseDown Left 360 260\n201 MouseUp Left 360 260\n' >"$dir/play.txt"
run() {
  "$game" --headless --frames 240 --fixed-dt 0.0166667 --seed 7 --data-dir "$data" \
    --input "$dir/play.txt" 2>&1
}
fail() { echo "FAIL: $1"; echo "$out" | grep -E "Preferences|game started" | tail -20; exit 1; }
# stored KEY [VALUE]: sets the integer under KEY when a value is given, then prints it.
stored() {
  python3 - "$data/prefs.sqlite" "$@" <<'PY'
import sqlite3, sys
path, key = sys.argv[1], sys.argv[2]
if len(sys.argv) > 3:
    db = sqlite3.connect(path)
    db.execute("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 0, ?)",
               (key, int(sys.argv[3])))
    db.commit()
    db.close()
db = sqlite3.connect("file:" + path + "?mode=ro&immutable=1", uri=True)
row = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
print(row[0] if row else "none")
PY
}

out="$(run)"
[ "$(stored Default:Level 5)" = 5 ] || fail "could not set up level 5"
before="$(stored LaunchTimes)"
sum="$(md5sum <"$data/prefs.sqlite")"
dd if=/dev/zero of="$disk/fill" bs=4k 2>/dev/null || true

out="$(run)"
grep -qF "Analytics: game started, level 5" <<<"$out" || fail "the full disk reset the game"
[ "$(grep -c '\[Error\] Preferences' <<<"$out")" = 1 ] || fail "not one error about saving"
ls "$data" | grep -q damaged && fail "a sound file was set aside"
[ "$(md5sum <"$data/prefs.sqlite")" = "$sum" ] || fail "the file was changed"
full="$(grep -F '[Error] Preferences' <<<"$out")"

rm "$disk/fill"
out="$(run)"
grep -qF "Analytics: game started, level 5" <<<"$out" || fail "the next launch lost the level"
grep -qF "[Error]" <<<"$out" && fail "the next launch had an error"
after="$(stored LaunchTimes)"
[ "$after" = $((before + 1)) ] || fail "the next launch did not save (launches $before -> $after)"
echo "ok: $full"
