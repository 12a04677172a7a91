#!/usr/bin/env bash
# The desktop build follows a feed file of native messages named by a setting: good lines are
# delivered to objects by name (here no receiver exists, so they are reported and dropped) and a
# bad line is reported with its file and line number. The game keeps running to the frame count.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/feed.jsonl" <<'FEED'
{"text": {"messageName": "OnLoadAppProductSuccess", "itunesItemId": "42"}}
not json
FEED
out="$("$game" --headless --frames 30 --fixed-dt 0.02 --data-dir "$dir/data" \
  --set platform.nativeMessages="$dir/feed.jsonl" 2>&1)"
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
grep -qF "feed.jsonl:2: not JSON" <<<"$out" || fail "bad feed line not reported"
grep -qF "Native message for 'UNotificationCenter' dropped: no such active object" <<<"$out" ||
  fail "feed message not delivered"
echo "ok"
