#!/usr/bin/env bash
# Synthesises the game's sound clips into assets/sounds with sox (apt-get install sox
# libsox-fmt-all). Runs are repeatable (-R): the same sox gives the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "sox is missing: apt-get install sox libsox-fmt-all" >&2; exit 1; }
out=assets/sounds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
S="sox -R -q"

# Short interface sounds stay plain 16-bit WAV (decoded with no codec at all).
# tap: a quick downward blip when the stack is thrown up.
$S -n -r 48000 -c 1 -b 16 "$out/tap.wav" synth 0.07 sine 1400-520 fade q 0.002 0.07 0.055 gain -4
# click: a dry tick for buttons.
$S -n -r 48000 -c 1 -b 16 "$tmp/c1.wav" synth 0.025 square 2400 gain -3 fade q 0.001 0.025 0.02
$S -n -r 48000 -c 1 -b 16 "$tmp/c2.wav" synth 0.025 whitenoise fade q 0.001 0.025 0.022 gain -10
$S -m "$tmp/c1.wav" "$tmp/c2.wav" -b 16 "$out/click.wav" gain -3

# Everything else is OGG Vorbis, mono 48 kHz (the mixer rate: no resampling at load).
OGG=(-r 48000 -c 1 -C 3)

# pop: the bottom ball bursts, a rising bubble.
$S -n "${OGG[@]}" "$out/pop.ogg" synth 0.12 sine 320-1500 fade q 0.003 0.12 0.08 gain -3

# ring_break: a bright crack and falling shards.
$S -n -r 48000 -c 1 "$tmp/b1.wav" synth 0.45 pinknoise fade p 0.001 0.45 0.4 highpass 900 gain -4
$S -n -r 48000 -c 1 "$tmp/b2.wav" synth 0.45 triangle 1700-300 fade q 0.002 0.45 0.35 gain -9
$S -n -r 48000 -c 1 "$tmp/b3.wav" synth 0.45 sine 2600-900 tremolo 23 80 fade q 0.005 0.45 0.3 gain -14
$S -m "$tmp/b1.wav" "$tmp/b2.wav" "$tmp/b3.wav" "${OGG[@]}" "$out/ring_break.ogg" gain -n -2

# crash: the stack hits the wrong colour, a low thump under a noisy smash.
$S -n -r 48000 -c 1 "$tmp/x1.wav" synth 0.8 sine 140-40 fade q 0.002 0.8 0.6 gain -2
$S -n -r 48000 -c 1 "$tmp/x2.wav" synth 0.8 brownnoise gain -6 fade p 0.001 0.8 0.7 lowpass 2500
$S -n -r 48000 -c 1 "$tmp/x3.wav" synth 0.8 square 90-45 gain -14 fade q 0.001 0.8 0.75 lowpass 600
$S -m "$tmp/x1.wav" "$tmp/x2.wav" "$tmp/x3.wav" "${OGG[@]}" "$out/crash.ogg" gain -n -1

# win: a rising arpeggio into a held chord.
notes=(C5 E5 G5 C6)
parts=()
for i in "${!notes[@]}"; do
  $S -n -r 48000 -c 1 "$tmp/w$i.wav" synth 0.14 triangle "${notes[$i]}" fade q 0.005 0.14 0.06 gain -6
  parts+=("$tmp/w$i.wav")
done
$S -n -r 48000 -c 1 "$tmp/wc.wav" synth 0.9 triangle C5 triangle E5 triangle G5 triangle C6 \
  fade q 0.01 0.9 0.6 gain -10
$S "${parts[@]}" "$tmp/wc.wav" "${OGG[@]}" "$out/win.ogg" gain -n -2

# music_loop: eight seconds at 120 beats a minute, four chords, seamless when looped.
chords=("C3 E3 G3 C4" "A2 E3 A3 C4" "F2 C3 F3 A3" "G2 D3 G3 B3")
bass=(C2 A1 F1 G1)
bars=()
for i in "${!chords[@]}"; do
  read -r -a c <<<"${chords[$i]}"
  $S -n -r 48000 -c 1 "$tmp/p$i.wav" synth 2 sine "${c[0]}" sine "${c[1]}" sine "${c[2]}" \
    sine "${c[3]}" tremolo 4 30 fade q 0.05 2 0.05 gain -16
  beat=()
  for b in 0 1 2 3; do
    $S -n -r 48000 -c 1 "$tmp/d$i$b.wav" synth 0.5 triangle "${bass[$i]}" fade q 0.005 0.5 0.4 gain -8
    beat+=("$tmp/d$i$b.wav")
  done
  $S "${beat[@]}" "$tmp/q$i.wav"
  $S -m "$tmp/p$i.wav" "$tmp/q$i.wav" "$tmp/m$i.wav"
  bars+=("$tmp/m$i.wav")
done
$S "${bars[@]}" "${OGG[@]}" "$out/music_loop.ogg" gain -n -3

ls -l "$out"
