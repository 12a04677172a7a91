#!/usr/bin/env bash
# A run on a write-protected save plays its values with saving off and tells the player once (in
# a window an alert, besides the one log line), and leaves nothing beside the file: once the file
# is writable again, the next run saves. Permissions do not bind root, so as root the runs are
# made as the unprivileged user "nobody", who owns the data folder.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
data="$dir/data"
mkdir "$data"
as_player=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$dir"
  chown 65534:65534 "$data"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
fail() { echo "FAIL: $1"; echo "$out" | grep -E "Error|Alert|Preferences" | tail -20; exit 1; }

# stored KEY: the value under KEY in the store file, read as it stands.
stored() {
  python3 - "$data/prefs.sqlite" "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro&immutable=1", uri=True)
row = db.execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()
print(row[0] if row else "none")
PY
}
run() {
  "${as_player[@]}" "$game" --frames 60 --fixed-dt 0.0166667 --width 180 --height 320 \
    --data-dir "$data" --cache-dir "$data/cache" "$@" 2>&1
}

out="$(run --headless)"
[ "$(stored LaunchTimes)" = 1 ] || fail "the first run did not save"

chmod 444 "$data/prefs.sqlite"
out="$(run)"  # in a window (the offscreen driver has no screen, so the alert answers itself)
[ "$(grep -c '^\[Error\]' <<<"$out")" = 1 ] || fail "not one error line"
grep -qF "saving is off" <<<"$out" || fail "the run did not say saving is off"
[ "$(grep -c 'Alert "ringfall cannot save your progress"' <<<"$out")" = 1 ] ||
  fail "the player was not told once"
left="$(cd "$data" && ls prefs.sqlite-* 2>/dev/null || true)"
[ -z "$left" ] || fail "the read-only run left $left beside the file"
[ "$(stored LaunchTimes)" = 1 ] || fail "the read-only run changed the file"

chmod 644 "$data/prefs.sqlite"
out="$(run --headless)"
grep -qF "[Error]" <<<"$out" && fail "the writable run still cannot save"
[ "$(stored LaunchTimes)" = 2 ] || fail "the writable run did not save"
echo "ok: a read-only run told the player once and left nothing; the next run saved"
