#!/usr/bin/env bash
# A run plays back a scripted input file with --input; a broken file is reported with its line
# and ends the run with status 2 instead of running without the input it was asked to play.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }

cat >"$dir/good.txt" <<'SCRIPT'
# tap the middle of the screen, then press Space
2 TouchDown 0 360 640
3 TouchUp 0
5 KeyDown Space
6 KeyUp Space
SCRIPT
set +e
out="$("$game" --headless --frames 10 --fixed-dt 0.02 --data-dir "$dir/data" --input "$dir/good.txt" 2>&1)"
status=$?
set -e
[ "$status" -eq 0 ] || fail "a good input script ended the run with status $status"

printf '0 KeyDown Space\n3 Swipe 1 2\n' >"$dir/bad.txt"
set +e
out="$("$game" --headless --frames 10 --fixed-dt 0.02 --data-dir "$dir/data" --input "$dir/bad.txt" 2>&1)"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a broken input script gave status $status, not 2"
grep -qF "bad.txt:2: unknown event 'Swipe'" <<<"$out" || fail "the broken line was not reported"
echo "ok"
