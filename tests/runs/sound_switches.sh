#!/usr/bin/env bash
# The music, sound and vibration switches under TAP TO PLAY read as switches, off and on, with
# labels that fit: in a copy of the game's assets whose switch labels are painted a flat green and
# whose knobs a flat red (neither shows elsewhere on the title screen), a first launch shows them
# off and, half a second later, on. In both states each label shows inside its own switch and
# nowhere else with room to spare, and each knob sits at its track's left end when off and its
# right end when on.
# German, the language with the longest labels, is checked off too.
set -euo pipefail
game="$1"
probe="${RINGFALL_PNG_PROBE:?the png probe helper}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$(cd "$(dirname "$0")" && pwd)/../../assets" "$dir/assets"
switches="$dir/assets/templates/ui/SoundSwitches.template.json"
sed -i -E 's/("alignment": "MiddleCenter", "color": )\[[^]]*\]/\1[0, 1, 0, 1]/' "$switches"
sed -i 's|"sprite": "textures/ui/SwitchKnob"|&, "color": [1, 0, 0, 1]|' "$switches"

# On a 720x1280 screen the switches' centres stand at x 200, 360 and 520, y 1170 from the top;
# each is 150x64, its label in the top 32 rows, its 56x26 track 7 rows over its bottom edge.
shot() {  # FRAMES FILE [ARGS...]: a first launch of the game, to its title screen
  local frames="$1" file="$2"
  shift 2
  rm -rf "$dir/data"
  "$game" --frames "$frames" --fixed-dt 0.0166667 --seed 7 --width 720 --height 1280 \
    --data-dir "$dir/data" --assets "$dir/assets" --screenshot "$file" "$@" >"$dir/log" 2>&1 ||
    { cat "$dir/log"; echo "FAIL: the run failed"; exit 1; }
}
check() {  # FILE STATE
  local file="$1" state="$2" all=0
  for x in 200 360 520; do
    label="$("$probe" "$file" $((x - 75)) 1138 $((x + 75)) 1170 '#00FF00' 60)"
    [ "$label" -ge 150 ] || { echo "FAIL: $state: only $label label pixels in the switch at $x"; exit 1; }
    all=$((all + label))
    # A label too long for its switch is cut at its rectangle, 6 units in from the switch's sides:
    # a label that fits leaves the columns just inside those edges clear.
    for band in "$((x - 69)) $((x - 63))" "$((x + 63)) $((x + 69))"; do
      read -r x0 x1 <<<"$band"
      cut="$("$probe" "$file" "$x0" 1138 "$x1" 1170 '#00FF00' 60)"
      [ "$cut" -eq 0 ] || { echo "FAIL: $state: the label at $x runs to its edge ($x0..$x1)"; exit 1; }
    done
    left="$("$probe" "$file" $((x - 28)) 1169 "$x" 1195 '#FF0000' 60)"
    right="$("$probe" "$file" "$x" 1169 $((x + 28)) 1195 '#FF0000' 60)"
    if [ "$state" = on ]; then knob=$right other=$left; else knob=$left other=$right; fi
    [ "$knob" -ge 200 ] && [ "$other" -eq 0 ] ||
      { echo "FAIL: $state: the knob at $x shows $left pixels left, $right right"; exit 1; }
  done
  # Every label pixel of the screen lies inside the labels' own switches.
  total="$("$probe" "$file" 0 0 720 1280 '#00FF00' 60)"
  [ "$total" -eq "$all" ] ||
    { echo "FAIL: $state: $((total - all)) label pixels outside their switches"; exit 1; }
  echo "$state: labels $all pixels"
}
shot 12 "$dir/off.png"
check "$dir/off.png" off
shot 60 "$dir/on.png"
check "$dir/on.png" on
shot 12 "$dir/de.png" --set platform.language=German
check "$dir/de.png" off
echo "ok"
