#!/usr/bin/env bash
# The desktop build follows a feed file of native messages named by a setting. A line already in
# the file at start-up arrives before the delegate has made the native hub and is dropped, and a
# bad line is reported with its file and line number. Lines added once the game runs reach the
# hub: a message that no receiver handles is dropped without a log line, and a product page
# message after it whose id is not a text is reported by the store-kit receiver. The game keeps
# running throughout.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
feed="$dir/feed.jsonl"
log="$dir/log.txt"
cat >"$feed" <<'FEED'
{"text": {"messageName": "OnLoadAppProductSuccess", "itunesItemId": "42"}}
not json
FEED
"$game" --headless --frames 1000000 --fixed-dt 0.02 --data-dir "$dir/data" \
  --set platform.nativeMessages="$feed" --log-file "$log" >"$dir/out.txt" 2>&1 &
pid=$!
fail() { echo "FAIL: $1"; tail -30 "$dir/out.txt"; exit 1; }
# Waits up to 30 s for a line in the log while the game runs.
wait_for() {
  for _ in $(seq 300); do
    grep -qF "$1" "$log" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -qF "$1" "$log" 2>/dev/null
}
wait_for "MainGameScene Loaded" || fail "the game did not start"
grep -qF "feed.jsonl:2: not JSON" "$log" || fail "bad feed line not reported"
grep -qF "Native message for 'UNotificationCenter' dropped: no such active object" "$log" ||
  fail "the early message was not dropped"
cat >>"$feed" <<'FEED'
{"text": {"messageName": "OnNothingKnown"}}
{"text": {"messageName": "OnLoadAppProductSuccess", "itunesItemId": 42}}
FEED
wait_for "IOSStoreKit: message OnLoadAppProductSuccess not read" ||
  fail "the message did not reach the store-kit receiver"
! grep -qF "OnNothingKnown" "$log" || fail "the unknown message was logged"
kill -0 "$pid" 2>/dev/null || fail "the game stopped"
echo "ok"
