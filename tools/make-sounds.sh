#!/usr/bin/env bash
# Makes the game's sounds with sox. The files are committed, so a build needs no
# sox; run this again only to change them.
#
#   bash tools/make-sounds.sh [resources-folder]
#
# Writes, below the resources folder (assets/Resources unless given):
#   SoundDesign/SFX/<id>.ogg      one effect per sound id of the audio player
#   SoundDesign/Music/<id>.ogg    the home-map and the game music loops
#   Audio/*.wav, Audio/MusicLoop.ogg   the engine's sample sounds
#
# Everything is mono Ogg Vorbis at 22050 Hz (the samples: WAV). Noise is seeded
# (-R), so the same script makes the same sounds. Every effect starts and ends
# in silence; the loops are rendered twice over and cut from the second pass, so
# each one's end runs into its own start without a seam.
#
# Pitches are written as sox does: %N is N semitones above A4 (440 Hz), so %3 is
# C5 and %-9 is C4.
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
resources="${1:-$root/assets/Resources}"
sfx="$resources/SoundDesign/SFX"
music="$resources/SoundDesign/Music"
samples="$resources/Audio"
mkdir -p "$sfx" "$music" "$samples"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050
quality=3

# ---------------------------------------------------------------------------
# Building blocks
# ---------------------------------------------------------------------------

calc() { awk "BEGIN { printf \"%.6f\", $* }"; }
# Hz of a pitch given in semitones from A4.
hz() { calc "440 * 2 ^ (($1) / 12)"; }

# A fresh layer file name. Made by mktemp: layers are written inside command
# substitutions, whose subshells could not keep a counter.
layer() {
  mktemp -p "$work" --suffix=.wav layerXXXXXXXX
}

# tone START DUR WAVE FREQ [effects...]: one synthesised note starting START
# seconds in, with a short attack and a release over its last 60%; prints the
# layer it wrote. FREQ may be a sweep ("%0-%12", "300-80").
tone() {
  local start="$1" dur="$2" wave="$3" freq="$4"
  shift 4
  local out
  out="$(layer)"
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$out" synth "$dur" "$wave" "$freq" gain -10 \
    fade q 0.004 "$dur" "$(calc "$dur * 0.6")" "$@" pad "$start"
  echo "$out"
}

# bell START DUR SEMI [level]: a struck bell: the note, its octave and a soft
# inharmonic partial, decaying.
bell() {
  local start="$1" dur="$2" semi="$3" level="${4:-0}"
  local out f
  out="$(layer)"
  f="$(hz "$semi")"
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$out" synth "$dur" sine "$f" \
    synth "$dur" sine mix "$(calc "$f * 2")" synth "$dur" sine mix "$(calc "$f * 2.76")" gain -10 \
    fade l 0.002 "$dur" "$(calc "$dur - 0.002")" gain "$level" pad "$start"
  echo "$out"
}

# pluck START DUR SEMI [level]: a plucked string.
pluck() {
  local start="$1" dur="$2" semi="$3" level="${4:-0}"
  local out
  out="$(layer)"
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$out" synth "$dur" pluck "%$semi" gain -10 \
    fade q 0.002 "$dur" "$(calc "$dur * 0.5")" gain "$level" pad "$start"
  echo "$out"
}

# noise START DUR COLOUR LOW HIGH [effects...]: band-limited noise with a swell
# in and a fall away.
noise() {
  local start="$1" dur="$2" colour="$3" low="$4" high="$5"
  shift 5
  local out
  out="$(layer)"
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$out" synth "$dur" "$colour" gain -10 \
    highpass "$low" lowpass "$high" fade t "$(calc "$dur * 0.15")" "$dur" "$(calc "$dur * 0.7")" \
    "$@" pad "$start"
  echo "$out"
}

# boom START DUR FROM TO: a deep pitch drop with a little grit.
boom() {
  local start="$1" dur="$2" from="$3" to="$4"
  local out
  out="$(layer)"
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$out" synth "$dur" sine "$from-$to" gain -6 \
    overdrive 8 lowpass 600 fade q 0.003 "$dur" "$(calc "$dur * 0.8")" pad "$start"
  echo "$out"
}

# finish NAME PEAK LAYER...: mixes the layers into SFX/NAME.ogg, a touch of room
# and its peak at PEAK dB below full scale.
finish() {
  local name="$1" peak="$2"
  shift 2
  local mixed="$work/mixed.wav"
  if [ "$#" -gt 1 ]; then
    sox -m "$@" "$mixed"
  else
    cp "$1" "$mixed"
  fi
  # Room to ring out, then a short fade so the reverb tail ends in silence.
  local total
  total="$(calc "$(soxi -D "$mixed") + 0.12")"
  sox "$mixed" -C "$quality" "$sfx/$name.ogg" gain -n -6 pad 0 0.12 reverb 18 50 40 \
    fade q 0.002 "$total" 0.08 gain -n "$peak"
  rm -f "$work"/layer*.wav
}

# ---------------------------------------------------------------------------
# Matches: a bright bell that climbs the pentatonic scale as a cascade goes on.
# ---------------------------------------------------------------------------
index=1
for semi in 3 5 7 10 12 15; do
  finish "Match_0$index" -4 \
    "$(bell 0 0.32 "$semi")" "$(bell 0.01 0.22 "$((semi + 12))" -12)" \
    "$(tone 0 0.05 triangle "%$((semi + 24))" gain -14)"
  index=$((index + 1))
done

# ---------------------------------------------------------------------------
# Embark: short sung motifs, six of the game's own and five for each of the
# three speakers (each speaker a voice of its own: range and timbre).
# ---------------------------------------------------------------------------
# voice START DUR SEMI TIMBRE: a vowel-like note (a filtered wave with vibrato).
voice() {
  local start="$1" dur="$2" semi="$3" timbre="$4"
  local out f
  out="$(layer)"
  f="$(hz "$semi")"
  case "$timbre" in
    bright) set -- triangle 3200 900 ;;
    round) set -- square 1800 650 ;;
    deep) set -- sawtooth 1200 500 ;;
  esac
  sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$out" synth "$dur" "$1" "$f" gain -10 \
    lowpass "$2" equalizer "$3" 1q 6 chorus 0.6 0.9 50 0.4 0.25 2 -t \
    fade h 0.03 "$dur" "$(calc "$dur * 0.45")" pad "$start"
  echo "$out"
}

# motif NAME TIMBRE BASE STEP...: notes of 0.16 s, each STEP semitones above
# BASE; the last one rings twice as long.
motif() {
  local name="$1" timbre="$2" base="$3"
  shift 3
  local layers=() at=0 count=$#
  local i=0
  for step in "$@"; do
    i=$((i + 1))
    local dur=0.17
    [ "$i" -eq "$count" ] && dur=0.36
    layers+=("$(voice "$at" "$dur" "$((base + step))" "$timbre")")
    at="$(calc "$at + 0.15")"
  done
  finish "$name" -4 "${layers[@]}"
}

motif Embark_01 round 3 0 4 7
motif Embark_02 round 3 0 7 12
motif Embark_03 round 3 7 4 12
motif Embark_04 round 3 0 2 4 7
motif Embark_05 round 3 12 7 9
motif Embark_06 round 3 0 5 9 12
motif Embark_Voxa_01 bright 10 0 4 7
motif Embark_Voxa_02 bright 10 7 9 12
motif Embark_Voxa_03 bright 10 0 7 5 12
motif Embark_Voxa_04 bright 10 4 0 7
motif Embark_Voxa_05 bright 10 0 2 4 9
motif Embark_Tellim_01 round -2 0 5 9
motif Embark_Tellim_02 round -2 9 5 12
motif Embark_Tellim_03 round -2 0 4 5 9
motif Embark_Tellim_04 round -2 5 0 9
motif Embark_Tellim_05 round -2 0 7 12
motif Embark_Brenvi_01 deep -14 0 7 12
motif Embark_Brenvi_02 deep -14 0 4 7 12
motif Embark_Brenvi_03 deep -14 12 7 9
motif Embark_Brenvi_04 deep -14 0 5 7
motif Embark_Brenvi_05 deep -14 7 4 0 7

# ---------------------------------------------------------------------------
# Turns and the end of a game.
# ---------------------------------------------------------------------------
finish DoubleTapClear -4 \
  "$(tone 0 0.3 sine "%3-%27" gain -4)" "$(noise 0.02 0.3 pinknoise 2500 9000 gain -12)"
# A sad fall: a minor third down, a fourth down, and a sigh below.
finish GameOver -4 \
  "$(voice 0 0.36 -2 round)" "$(voice 0.32 0.36 -5 round)" "$(voice 0.64 0.36 -9 round)" \
  "$(tone 0.96 0.9 triangle "%-9-%-14" lowpass 1200)"
finish Shuffle -5 \
  "$(noise 0 0.55 pinknoise 700 4500 tremolo 14 70)" "$(tone 0.05 0.45 sine "%-5-%7" gain -10)"

# Explosions for content lists: a thump and a burst, four sizes.
index=1
for size in 0.35 0.45 0.55 0.7; do
  finish "MissileExplosion_0$index" -3 \
    "$(boom 0 "$size" "$((150 - index * 15))" 40)" \
    "$(noise 0 "$size" brownnoise 80 "$((3400 - index * 400))" gain -2)"
  index=$((index + 1))
done

# ---------------------------------------------------------------------------
# Power-ups: a rising made-sound on creation, a whoosh or boom when triggered.
# ---------------------------------------------------------------------------
finish Airplane_Create -4 \
  "$(tone 0 0.28 square "%-2-%10" lowpass 2200 gain -6)" "$(bell 0.2 0.35 17 -6)"
finish Airplane_Trigger -4 \
  "$(noise 0 0.7 pinknoise 400 6000)" "$(tone 0 0.6 sine "%5-%-7" gain -12)"
finish Airplane_TargetExplosion -3 \
  "$(boom 0 0.5 130 38)" "$(noise 0 0.45 brownnoise 60 2500)"
finish Meteor_Create -4 \
  "$(tone 0 0.45 sawtooth "%-21-%-9" lowpass 900 gain -6)" "$(bell 0.3 0.45 8 -8)"
finish Meteor_Trigger -3 \
  "$(noise 0 0.8 pinknoise 200 3000)" "$(tone 0 0.8 sine "%-9-%-28" gain -4)" \
  "$(boom 0.55 0.5 110 35)"
finish Blackhole_Create -4 \
  "$(tone 0 0.55 sine "%-24-%-12" tremolo 9 80)" "$(bell 0.4 0.4 -2 -8)"
finish Blackhole_Trigger -3 \
  "$(tone 0 0.6 sawtooth "%-5-%-29" lowpass 700)" "$(noise 0 0.6 pinknoise 300 4000 reverse)" \
  "$(boom 0.5 0.6 100 30)"
finish Discoball_Create -4 \
  "$(bell 0 0.3 15 -2)" "$(bell 0.07 0.3 19 -2)" "$(bell 0.14 0.3 22 -2)" "$(bell 0.21 0.4 27 -2)"
finish Discoball_Trigger -4 \
  "$(bell 0 0.25 15)" "$(bell 0.05 0.25 19)" "$(bell 0.1 0.25 22)" "$(bell 0.15 0.25 27)" \
  "$(bell 0.2 0.25 31)" "$(bell 0.25 0.5 34)" "$(noise 0 0.7 whitenoise 5000 10000 gain -14)"
finish BabyBomb_Trigger -3 \
  "$(boom 0 0.4 180 50)" "$(noise 0 0.35 brownnoise 100 3500 gain -3)"

# ---------------------------------------------------------------------------
# Blockers and spaces.
# ---------------------------------------------------------------------------
# Blocks: wooden knocks, a step apart in pitch, and the crunch of the break.
index=1
for semi in -5 -3 -1 0 2 4; do
  finish "BlockHit_0$index" -5 \
    "$(tone 0 0.09 sine "%$semi-%$((semi - 5))" gain -2)" \
    "$(noise 0 0.05 whitenoise 1500 6000 gain -10)"
  index=$((index + 1))
done
finish Block_Break -3 \
  "$(noise 0 0.3 brownnoise 150 5000)" "$(tone 0 0.18 square "%-12-%-24" lowpass 900 gain -6)" \
  "$(noise 0.06 0.2 whitenoise 2500 8000 gain -10)"
finish TrappedGemstone_Break -4 \
  "$(bell 0 0.45 24)" "$(bell 0.04 0.4 31 -4)" "$(noise 0 0.12 whitenoise 4000 10000 gain -8)"
index=1
for semi in 7 3 0; do
  finish "NestingHit_0$index" -5 \
    "$(tone 0 0.12 sine "%$((semi + 5))-%$semi")" "$(noise 0 0.06 pinknoise 800 5000 gain -12)"
  index=$((index + 1))
done
finish Anchor_Break -3 \
  "$(bell 0 0.5 -12 -2)" "$(tone 0 0.45 sine "$(hz -4.6)" gain -8)" \
  "$(noise 0 0.2 whitenoise 1800 7000 gain -8)" "$(boom 0.02 0.3 90 40)"
# Soil: soft earthy pats; grass: a leafy rustle. Six of each, a little apart.
for index in 1 2 3 4 5 6; do
  finish "SoilSpread_0$index" -7 \
    "$(noise 0 "$(calc "0.14 + $index * 0.02")" brownnoise 60 "$((700 + index * 120))")" \
    "$(tone 0 0.1 sine "%$((-26 + index))-%$((-31 + index))" gain -6)"
  finish "GrassSpread_0$index" -8 \
    "$(noise 0 "$(calc "0.18 + $index * 0.02")" pinknoise "$((2200 + index * 250))" 9000 tremolo "$((20 + index * 3))" 60)"
done
finish PipeTile_Hit -5 "$(bell 0 0.25 2 -2)" "$(tone 0 0.2 sine "$(hz 7.3)" gain -10)"
finish PipeTile_Break -3 \
  "$(bell 0 0.4 -1 -2)" "$(bell 0.08 0.35 6 -4)" "$(noise 0 0.3 whitenoise 1200 6000 gain -8)"

# ---------------------------------------------------------------------------
# The HUD, popups and buttons.
# ---------------------------------------------------------------------------
# A gentle chime: a rising major triad that rings out.
finish Goal_Complete -4 "$(bell 0 0.6 15)" "$(bell 0.09 0.6 19)" "$(bell 0.18 0.9 22)"
# A warning: two soft, low two-tone calls.
finish Moves_Low -5 \
  "$(tone 0 0.16 square %0 lowpass 1500)" "$(tone 0.18 0.16 square %-5 lowpass 1500)" \
  "$(tone 0.42 0.16 square %0 lowpass 1500)" "$(tone 0.6 0.22 square %-5 lowpass 1500)"
finish Button_Click -8 \
  "$(tone 0 0.035 sine 1400-900)" "$(noise 0 0.02 whitenoise 3000 9000 gain -10)"
finish PopUp_IncomingMission -4 "$(bell 0 0.35 10)" "$(bell 0.14 0.55 17)"
finish PopUp_MissionAccomplished -4 \
  "$(pluck 0 0.3 3)" "$(pluck 0.12 0.3 7)" "$(pluck 0.24 0.3 10)" "$(bell 0.36 0.9 15)" \
  "$(bell 0.36 0.9 22 -6)"
finish PopUp_OutOfMoves -4 "$(bell 0 0.4 7)" "$(bell 0.2 0.7 2)"

# ---------------------------------------------------------------------------
# Boosters: a rising blip on, a falling blip off, the use and its effect.
# ---------------------------------------------------------------------------
finish ClawIGPU_Activate -5 "$(tone 0 0.16 triangle "%-2-%10")" "$(bell 0.12 0.2 17 -8)"
finish ClawIGPU_Deactivate -5 "$(tone 0 0.16 triangle "%10-%-2")"
finish ClawIGPU_Trigger -4 \
  "$(tone 0 0.45 sawtooth "%-24-%-17" lowpass 800 tremolo 30 60)" \
  "$(noise 0.4 0.12 whitenoise 1500 7000)" "$(tone 0.4 0.12 square "%-12-%-19" lowpass 900)"
finish ClawIGPU_DizDestruction -3 \
  "$(noise 0 0.25 brownnoise 100 4000)" "$(tone 0 0.2 sine "%-7-%-26")"
finish RaygunIGPU_Activate -5 "$(tone 0 0.22 square "%0-%19" lowpass 3000 gain -4)"
finish RaygunIGPU_Deactivate -5 "$(tone 0 0.22 square "%19-%0" lowpass 3000 gain -4)"
finish RaygunIGPU_Trigger -4 \
  "$(tone 0 0.5 sine "%-12-%24" tremolo 25 50)" "$(tone 0.45 0.3 sawtooth "%24-%0" lowpass 4000 gain -6)"
index=1
for semi in 19 16 21 14 23; do
  finish "RaygunIGPU_Hit_0$index" -5 \
    "$(tone 0 0.14 square "%$semi-%$((semi - 14))" lowpass 4500)" \
    "$(noise 0 0.08 whitenoise 2500 8000 gain -10)"
  index=$((index + 1))
done

# ---------------------------------------------------------------------------
# Rewards and progress.
# ---------------------------------------------------------------------------
finish RewardCard_BasicReveal -4 \
  "$(tone 0 0.25 sine "%3-%15" gain -6)" "$(bell 0.18 0.6 22)" "$(bell 0.24 0.6 27 -6)"
finish RewardCard_LootBoxReveal -4 \
  "$(noise 0 0.4 pinknoise 2000 9000 gain -6)" "$(bell 0.3 0.4 15)" "$(bell 0.4 0.4 19)" \
  "$(bell 0.5 0.9 22)" "$(bell 0.5 0.9 27 -4)"
finish LootBox_Open -4 \
  "$(tone 0 0.12 sine "%-5-%7")" "$(noise 0 0.15 whitenoise 1500 7000 gain -6)" \
  "$(bell 0.1 0.7 19)" "$(bell 0.16 0.7 26 -4)"
finish ProgressBar_SmallTick -9 "$(tone 0 0.04 sine %15)"
finish ProgressBar_MedTick -7 "$(tone 0 0.06 sine %19)" "$(tone 0 0.05 sine %31 gain -10)"
finish ProgressBar_LargeTick -5 "$(bell 0 0.25 22)" "$(bell 0 0.25 27 -6)"

# ---------------------------------------------------------------------------
# The tutorial speaker: little robot squeaks, each with a contour of its own.
# ---------------------------------------------------------------------------
index=1
for contour in "%12-%19" "%19-%12" "%10-%22" "%22-%15" "%14-%17" "%17-%10" "%9-%21" \
  "%21-%9" "%15-%24" "%24-%19" "%12-%15" "%16-%11" "%11-%23" "%20-%14"; do
  name="$(printf 'Droid_%02d' "$index")"
  dur="$(calc "0.12 + ($index % 4) * 0.03")"
  finish "$name" -6 \
    "$(tone 0 "$dur" triangle "$contour" tremolo 30 40)" \
    "$(tone "$(calc "$dur * 0.8")" 0.08 sine "%$((14 + index))" gain -8)"
  index=$((index + 1))
done

# ---------------------------------------------------------------------------
# Music: gentle loops of eight bars, a soft pad, a round bass, a plucked tune.
# ---------------------------------------------------------------------------
# loop NAME BEAT CHORDS MELODY DRUMS: CHORDS is a list of "root third fifth"
# triads (one bar of four beats each); MELODY a list of one semitone (or "-"
# for a rest) per half beat over the whole loop; DRUMS "yes" adds a soft tick.
loop() {
  local name="$1" beat="$2" chords="$3" melody="$4" drums="$5"
  local bar part=0 layers=()
  bar="$(calc "$beat * 4")"
  local chord
  while read -r root third fifth; do
    [ -z "$root" ] && continue
    local start
    start="$(calc "$part * $bar")"
    local pad
    pad="$(layer)"
    sox -R -n -r "$rate" -c 1 -e floating-point -b 32 "$pad" synth "$bar" sine "%$((root - 12))" \
      synth "$bar" sine mix "%$third" synth "$bar" sine mix "%$fifth" \
      synth "$bar" triangle mix "%$root" gain -10 tremolo 0.5 20 lowpass 1400 \
      fade h 0.25 "$bar" 0.35 gain -12 pad "$start"
    layers+=("$pad")
    # The bass: the root on beats one and three, the fifth on beat four.
    layers+=("$(tone "$start" "$(calc "$beat * 1.8")" sine "%$((root - 24))" gain -3)")
    layers+=("$(tone "$(calc "$start + $beat * 2")" "$(calc "$beat * 1.2")" sine "%$((root - 24))" gain -5)")
    layers+=("$(tone "$(calc "$start + $beat * 3")" "$(calc "$beat * 0.9")" sine "%$((fifth - 24))" gain -6)")
    part=$((part + 1))
  done <<<"$chords"
  local step=0
  for note in $melody; do
    if [ "$note" != "-" ]; then
      layers+=("$(pluck "$(calc "$step * $beat / 2")" "$(calc "$beat * 1.4")" "$note" -5)")
    fi
    step=$((step + 1))
  done
  if [ "$drums" = "yes" ]; then
    local beats=$((part * 4)) b=0
    while [ "$b" -lt "$beats" ]; do
      layers+=("$(noise "$(calc "$b * $beat + $beat / 2")" 0.05 whitenoise 6000 10000 gain -16)")
      b=$((b + 1))
    done
  fi
  local once="$work/$name-once.wav" twice="$work/$name-twice.wav" length
  length="$(calc "$part * $bar")"
  # Mixed in groups, so no mix has hundreds of inputs.
  local groups=() group=()
  for file in "${layers[@]}"; do
    group+=("$file")
    if [ "${#group[@]}" -eq 16 ]; then
      groups+=("$(mix_layers "${group[@]}")")
      group=()
    fi
  done
  [ "${#group[@]}" -gt 0 ] && groups+=("$(mix_layers "${group[@]}")")
  # One pass with its ringing tails, and the same again one loop later: from
  # the second pass on, the tails and the room of the loop's end sound over its
  # start, as they will when it repeats.
  local shifted="$work/$name-shifted.wav"
  sox -m "${groups[@]}" "$once"
  sox "$once" "$shifted" pad "$length" 0
  sox -m "$once" "$shifted" "$twice" gain -n -6 reverb 40 50 70
  sox "$twice" -C "$quality" "$music/$name.ogg" trim "$length" "$length" gain -n -5
  rm -f "$work"/layer*.wav "$work"/group*.wav
}

# Mixes up to 16 layers into one file.
mix_layers() {
  local out
  out="$(mktemp -p "$work" --suffix=.wav groupXXXXXXXX)"
  if [ "$#" -gt 1 ]; then
    sox -m "$@" "$out"
  else
    cp "$1" "$out"
  fi
  echo "$out"
}

# Home map: C major, unhurried (a bar of 3.2 s, ten bars), a tune that
# wanders and comes home.
loop Solvane_Music_Map 0.8 "
3 7 10
0 3 7
-4 0 3
-2 2 5
3 7 10
-7 -4 0
-4 0 3
-2 2 5
3 7 10
-2 2 5" \
  "15 - 14 - 10 - 7 -    12 - 10 - 7 - 3 -    8 - 10 - 12 - 15 -   14 - - - 10 - - -
   15 - 17 - 19 - 15 -   17 - 15 - 12 - 8 -   12 - 10 - 8 - 12 -   10 - 5 - 7 - 10 -
   7 - 10 - 15 - 10 -    14 - - 12 10 - - -" no

# Game: F major, a little brisker (a bar of 2.8 s, twelve bars), with a soft
# tick on the off-beats.
loop Solvane_Music_Game 0.7 "
-4 0 3
-7 -4 0
1 5 8
3 7 10
-4 0 3
-7 -4 0
1 5 8
3 7 10
-2 1 5
1 5 8
-4 0 3
3 7 10" \
  "12 - 15 - 12 - 8 -    5 - 8 - 12 - 8 -     8 - 13 - 17 - 13 -   15 - 13 - 12 - 10 -
   12 - 15 - 20 - 15 -   17 - 15 - 12 - 8 -   13 - 12 - 10 - 8 -   10 - - - 7 - - -
   10 - 13 - 17 - 13 -   17 - 15 - 13 - 12 -  8 - 12 - 15 - 12 -   10 - 7 - 10 - 15 -" yes

# ---------------------------------------------------------------------------
# The engine's sample sounds (its tests read these). Made only when one is
# missing: the Ogg encoder stamps each file anew, and the committed samples
# should not change with every run.
# ---------------------------------------------------------------------------
make_samples() {
  new=(sox -R -n -r "$rate" -c 1 -b 16)
  "${new[@]}" "$samples/Pop.wav" synth 0.09 sine 900-320 fade q 0.002 0.09 0.075 gain -n -4
  "${new[@]}" "$samples/Swoosh.wav" synth 0.32 pinknoise \
    highpass 500 lowpass 3500 fade t 0.14 0.32 0.18 gain -n -6
  "${new[@]}" "$samples/Chime.wav" synth 1.1 sine 1318.5 synth 1.1 sine mix 1975.5 \
    synth 1.1 sine mix 2637 fade l 0.004 1.1 1.05 gain -n -5
  "${new[@]}" "$samples/Thud.wav" synth 0.28 sine 130-42 overdrive 6 gain -6 lowpass 500 \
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
    "${new[@]}" "$work/sample-pad$index.wav" synth 2 sine "$(note "$bass")" \
      synth 2 sine mix "$(note "$3")" synth 2 sine mix "$(note "$4")" \
      synth 2 sine mix "$(note "$5")" fade q 0.08 2 0.3 gain -n -12
    local plucks=()
    for step in 6 7 8 9; do
      "${new[@]}" "$work/sample-arp$index-$step.wav" synth 0.5 triangle "$(note "${!step}")" lowpass 2400 \
        fade q 0.005 0.5 0.45 gain -n -9
      plucks+=("$work/sample-arp$index-$step.wav")
    done
    sox "${plucks[@]}" "$work/sample-arp$index.wav"
    sox -m "$work/sample-pad$index.wav" "$work/sample-arp$index.wav" "$work/sample-chord$index.wav"
  }

  chord 1 C3 C4 E4 G4 C5 G4 E5 G4
  chord 2 A3 A3 C4 E4 A4 E4 C5 E4
  chord 3 F3 F3 A3 C4 F4 C4 A4 C4
  chord 4 G3 G3 B3 D4 G4 D4 B4 D4
  sox "$work"/sample-chord{1,2,3,4}.wav -C 3 "$samples/MusicLoop.ogg" gain -n -3
}
if [ ! -f "$samples/Pop.wav" ] || [ ! -f "$samples/Swoosh.wav" ] || [ ! -f "$samples/Chime.wav" ] ||
  [ ! -f "$samples/Thud.wav" ] || [ ! -f "$samples/MusicLoop.ogg" ]; then
  make_samples
fi

du -sh "$sfx" "$music"
