#!/usr/bin/env bash
# A fresh install's first launch through the entry scene: the delegate starts the services in
# order, reports the first launch, and half a second of game time later turns music, sound and
# vibration on and stores them. The level played then is heard: the audio meter of the null
# device lists the music and effects mixed, none of them before the switch-on. A second launch on
# the same data folder reports no first launch and leaves the stored switches as they are (music
# turned off in between stays off and unheard). With the SDK switched off on the "GameEntry"
# template only the SDK's step of the start-up is skipped.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

startup=(
  "[Info] Screen:720x1280"
  "[Info] AudioManager Inited"
  "[Info] UNotificationCenter Inited"
  "[Info] RateShareHelper Inited"
  "[Info] PlayerAssetsCenter Inited"
  "[Info] SocialPlatformCenter Inited"
  "[Info] Social Login Success"
  "[Info] NoxaBaseSDK Is Sunset..."
)
first_launch="[Info] [GameAppDelegate] FirstLaunch reported"
audio_on="[Info] [GameAppDelegate] Music, sound and vibration on"

# Play the level: the play button once the main game runs, then a few taps.
cat >"$dir/input.txt" <<'SCRIPT'
40  MouseDown Left 360 260
41  MouseUp   Left 360 260
200 MouseDown Left 360 900
201 MouseUp   Left 360 900
320 MouseDown Left 360 900
321 MouseUp   Left 360 900
SCRIPT

run() {  # label, data folder, log, meter, extra arguments
  local label="$1" data="$2" log="$3" meter="$4"
  shift 4
  local status=0
  "$game" --headless --frames 900 --fixed-dt 0.0166667 --seed 3 --data-dir "$data" \
    --input "$dir/input.txt" --log-file "$log" --set audio.meter="$meter" "$@" \
    >"$dir/out.txt" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$label: exit status $status"
  if grep -E '^\[(Error|Exception)\]' "$log"; then fail "$label: errors in the log"; fi
}
fail() { echo "FAIL: $1"; tail -30 "$dir/out.txt"; exit 1; }
# The lines of the log that are among the given ones, in the log's order.
among() { local log="$1"; shift; grep -xF -f <(printf '%s\n' "$@") "$log" || true; }
switches() {
  sqlite3 "$1/prefs.sqlite" "SELECT key || '=' || value FROM prefs WHERE key IN \
    ('Default:MusicVoice', 'Default:SoundVoice', 'Default:VibrationEnabled') ORDER BY key"
}
# Every meter line's time is at least $2 seconds, and the clips named after it were heard.
heard_after() {
  local meter="$1" from="$2"
  shift 2
  [ -s "$meter" ] || fail "nothing heard"
  awk -v from="$from" '$1 < from { print "heard at " $0; bad = 1 } END { exit bad }' "$meter" ||
    fail "heard before ${from} s"
  for clip in "$@"; do grep -qE " $clip=" "$meter" || fail "$clip never heard"; done
}

# First launch on a fresh folder.
run "first launch" "$dir/data" "$dir/first.log" "$dir/first.meter"
[ "$(among "$dir/first.log" "${startup[@]}")" = "$(printf '%s\n' "${startup[@]}")" ] ||
  fail "start-up lines were: $(among "$dir/first.log" "${startup[@]}")"
[ "$(among "$dir/first.log" "$first_launch" "$audio_on")" = "$first_launch"$'\n'"$audio_on" ] ||
  fail "no FirstLaunch before the switch-on"
[ "$(switches "$dir/data")" = $'Default:MusicVoice=1.0\nDefault:SoundVoice=1.0\nDefault:VibrationEnabled=1' ] ||
  fail "stored switches were: $(switches "$dir/data")"
heard_after "$dir/first.meter" 0.5 music_loop tap click

# Second launch: music turned off in between stays off.
sqlite3 "$dir/data/prefs.sqlite" "UPDATE prefs SET value = 0.0 WHERE key = 'Default:MusicVoice'"
run "second launch" "$dir/data" "$dir/second.log" "$dir/second.meter"
grep -qxF "$first_launch" "$dir/second.log" && fail "second launch reported a first launch"
[ "$(switches "$dir/data")" = $'Default:MusicVoice=0.0\nDefault:SoundVoice=1.0\nDefault:VibrationEnabled=1' ] ||
  fail "second launch changed the switches: $(switches "$dir/data")"
heard_after "$dir/second.meter" 0 tap
grep -qF " music_loop=" "$dir/second.meter" && fail "music heard while switched off"

# The SDK switched off on the template: every step but the SDK's.
cp -r "$here/../../assets" "$dir/assets"
sed -i 's/"type": "GameAppDelegate"/"type": "GameAppDelegate", "enableNoxaBaseSDK": false/' \
  "$dir/assets/resources/GameEntry.template.json"
run "without the SDK" "$dir/nosdk" "$dir/nosdk.log" "$dir/nosdk.meter" --assets "$dir/assets"
without_sdk=("${startup[@]:0:${#startup[@]}-1}")
[ "$(among "$dir/nosdk.log" "${startup[@]}")" = "$(printf '%s\n' "${without_sdk[@]}")" ] ||
  fail "start-up lines without the SDK were: $(among "$dir/nosdk.log" "${startup[@]}")"
echo "ok"
