#!/usr/bin/env bash
# The game starts from the entry scene: the delegate is made, the start-up objects are preloaded,
# the publisher starter reports, and the main game scene takes over. Checked from the log file of
# a headless run in a fresh data folder, of a second launch on the same folder, and of a windowed
# run.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

expected=(
  "[Info] Preloaded:1/2"
  "[Info] Preloaded:2/2"
  "[Info] [SaplinStarterEx]FB IsInitialized"
  "[Info] MainGameScene Loaded"
)

check_run() {
  local label="$1" log="$2"
  shift 2
  local status=0
  "$game" "$@" --log-file "$log" >"$dir/out.txt" 2>&1 || status=$?
  fail() { echo "FAIL ($label): $1"; cat "$dir/out.txt"; exit 1; }
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ -s "$log" ] || fail "no log file"
  # The start-up lines, each once and in this order.
  local got
  got="$(grep -xF -f <(printf '%s\n' "${expected[@]}") "$log" || true)"
  [ "$got" = "$(printf '%s\n' "${expected[@]}")" ] || fail "start-up lines were: $got"
  if grep -E '^\[(Error|Exception)\]' "$log"; then fail "errors in the log"; fi
}

check_run "first launch" "$dir/first.log" \
  --headless --frames 300 --fixed-dt 0.016 --data-dir "$dir/data"
ls "$dir/data"/* >/dev/null 2>&1 || { echo "FAIL: nothing kept in the data folder"; exit 1; }
check_run "second launch" "$dir/second.log" \
  --headless --frames 300 --fixed-dt 0.016 --data-dir "$dir/data"
check_run "windowed" "$dir/window.log" --frames 120 --fixed-dt 0.016 --data-dir "$dir/window-data"
echo "ok"
