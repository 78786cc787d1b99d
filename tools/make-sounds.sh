#!/usr/bin/env bash
# Makes the game's sounds with sox into assets/Resources/Audio/. The files are
# committed; run this again only to change them.
#
#   bash tools/make-sounds.sh [output-folder]
#
# Effects are short mono 16-bit WAV files at 22050 Hz; the music loop is Ogg
# Vorbis. Every sound starts and ends in silence, so loops join without a click.
set -euo pipefail

if ! command -v sox >/dev/null 2>&1; then
  echo "make-sounds: sox is missing; install it with: apt-get install sox libsox-fmt-base" >&2
  exit 1
fi
if ! sox -h 2>/dev/null | grep -q -w vorbis; then
  echo "make-sounds: this sox cannot write Ogg Vorbis; install libsox-fmt-base" >&2
  exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/Resources/Audio}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050
# -R: repeatable noise, so the same script makes the same effects.
new=(sox -R -n -r "$rate" -c 1 -b 16)

# A soft pop: a short sine falling in pitch.
"${new[@]}" "$out/Pop.wav" synth 0.09 sine 900-320 fade q 0.002 0.09 0.075 gain -n -4

# A swap whoosh: band-limited noise swelling and falling away.
"${new[@]}" "$out/Swoosh.wav" synth 0.32 pinknoise \
  highpass 500 lowpass 3500 fade t 0.14 0.32 0.18 gain -n -6

# A chime: two bell partials ringing out.
"${new[@]}" "$out/Chime.wav" synth 1.1 sine 1318.5 synth 1.1 sine mix 1975.5 \
  synth 1.1 sine mix 2637 fade l 0.004 1.1 1.05 gain -n -5

# A low thud: a deep pitch drop with a little grit.
"${new[@]}" "$out/Thud.wav" synth 0.28 sine 130-42 overdrive 6 gain -6 lowpass 500 \
  fade q 0.003 0.28 0.24 gain -n -3

# The music loop: C, A minor, F, G, two seconds each, a soft pad under a
# plucked arpeggio.
note() { # name -> frequency
  case "$1" in
    C3) echo 130.81 ;; E3) echo 164.81 ;; F3) echo 174.61 ;; G3) echo 196.00 ;;
    A3) echo 220.00 ;; B3) echo 246.94 ;; C4) echo 261.63 ;; D4) echo 293.66 ;;
    E4) echo 329.63 ;; F4) echo 349.23 ;; G4) echo 392.00 ;; A4) echo 440.00 ;;
    B4) echo 493.88 ;; C5) echo 523.25 ;; D5) echo 587.33 ;; E5) echo 659.25 ;;
    *) echo "make-sounds: unknown note $1" >&2; exit 1 ;;
  esac
}

chord() { # index bass pad1 pad2 pad3 arp1 arp2 arp3 arp4
  local index="$1" bass="$2"
  "${new[@]}" "$work/pad$index.wav" synth 2 sine "$(note "$bass")" \
    synth 2 sine mix "$(note "$3")" synth 2 sine mix "$(note "$4")" \
    synth 2 sine mix "$(note "$5")" fade q 0.08 2 0.3 gain -n -12
  local plucks=()
  for step in 6 7 8 9; do
    "${new[@]}" "$work/arp$index-$step.wav" synth 0.5 triangle "$(note "${!step}")" lowpass 2400 \
      fade q 0.005 0.5 0.45 gain -n -9
    plucks+=("$work/arp$index-$step.wav")
  done
  sox "${plucks[@]}" "$work/arp$index.wav"
  sox -m "$work/pad$index.wav" "$work/arp$index.wav" "$work/chord$index.wav"
}

chord 1 C3 C4 E4 G4 C5 G4 E5 G4
chord 2 A3 A3 C4 E4 A4 E4 C5 E4
chord 3 F3 F3 A3 C4 F4 C4 A4 C4
chord 4 G3 G3 B3 D4 G4 D4 B4 D4
sox "$work"/chord{1,2,3,4}.wav -C 3 "$out/MusicLoop.ogg" gain -n -3

ls -l "$out"
