#!/usr/bin/env bash
# Makes the five songs of the contacts book's music menu: short tunes of our own, a plucked
# melody over a soft sine bass, mixed with a little reverb and encoded as mono MP3.
# Needs sox and lame (apt-get install sox lame); the MP3s are committed, so building and
# testing the suite need neither.
#
# A tune is written as "note/beats" words: C4/1 is middle C for one beat, F#4/0.5 a half beat,
# Bb2/3 three beats, R/1 a rest.
set -euo pipefail
cd "$(dirname "$0")"

rate=44100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Semitones from A4 (440 Hz) for a note name such as C4, F#4 or Bb2.
semitones() {
  local name=$1 letter accidental octave base
  letter=${name:0:1}
  accidental=0
  case ${name:1:1} in
    '#') accidental=1; octave=${name:2} ;;
    b) accidental=-1; octave=${name:2} ;;
    *) octave=${name:1} ;;
  esac
  case $letter in
    C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;; G) base=-2 ;; A) base=0 ;; B) base=2 ;;
    *) echo "bad note: $name" >&2; exit 1 ;;
  esac
  echo $((base + accidental + 12 * (octave - 4)))
}

# voice OUT BEAT_SECONDS TIMBRE TUNE...: one line of notes, each note a file, joined end to end.
voice() {
  local out=$1 beat=$2 timbre=$3
  shift 3
  local parts=() i=0 word note beats dur
  for word in "$@"; do
    note=${word%/*}
    beats=${word#*/}
    dur=$(echo "$beats * $beat" | bc -l)
    i=$((i + 1))
    local part="$out.$(printf %03d $i).wav"
    if [ "$note" = R ]; then
      sox -R -n -r $rate -c 1 "$part" trim 0 "$dur"
    elif [ "$timbre" = pluck ]; then
      sox -R -n -r $rate -c 1 "$part" synth "$dur" pluck "%$(semitones "$note")" fade q 0.004 "$dur" 0.08
    else
      sox -R -n -r $rate -c 1 "$part" synth "$dur" sine "%$(semitones "$note")" fade h 0.03 "$dur" 0.15
    fi
    parts+=("$part")
  done
  sox -R "${parts[@]}" "$out"
}

# song FILE BPM "MELODY" "BASS"
song() {
  local file=$1 bpm=$2 melody=$3 bass=$4
  local beat
  beat=$(echo "60 / $bpm" | bc -l)
  # shellcheck disable=SC2086 # the tunes are word lists on purpose
  voice "$work/melody.wav" "$beat" pluck $melody
  # shellcheck disable=SC2086
  voice "$work/bass.wav" "$beat" sine $bass
  # Three passes: sox's fade reads the length wrongly after a mix or a reverb in the same
  # chain, so it gets a file of its own. The pad gives the reverb room to ring out.
  sox -R -m -v 0.6 "$work/melody.wav" -v 0.25 "$work/bass.wav" "$work/mix.wav"
  sox -R "$work/mix.wav" "$work/room.wav" pad 0 1.5 reverb 30 50 60
  sox -R "$work/room.wav" "$work/song.wav" fade t 0.02 0 1.5 norm -3
  lame --quiet -m m -b 96 --noreplaygain "$work/song.wav" "$file"
  rm -f "$work"/*.wav
  echo "made $file ($(soxi -D "$file" 2>/dev/null || echo '?') s)"
}

# 默认音乐: a gentle waltz in C major.
song abaw.mp3 100 \
  "E4/1 G4/1 C5/1  B4/2 G4/1  A4/1 C5/1 A4/1  G4/3  F4/1 A4/1 D5/1  C5/2 A4/1  G4/1 F4/1 D4/1  E4/2 C4/1  C4/3" \
  "C3/3 G2/3 F2/3 C3/3 F2/3 F2/3 G2/3 C3/3 C3/3"

# 相信自己: a bright, rising tune in G major.
song xxzj.mp3 120 \
  "G4/1 B4/1 D5/1 B4/1  C5/1 E5/1 D5/2  B4/1 A4/1 G4/1 A4/1  B4/2 D5/2  E5/1 D5/1 C5/1 B4/1  A4/1 C5/1 B4/2  A4/1 G4/1 F#4/1 A4/1  G4/4" \
  "G2/4 C3/4 G2/4 G2/4 C3/4 D3/4 D3/4 G2/4"

# 爱那么重: slow, in A minor.
song anmz.mp3 72 \
  "A4/1 C5/1 E5/1 D5/1  C5/2 B4/1 A4/1  F4/1 A4/1 C5/1 B4/1  A4/2 G#4/2  A4/4" \
  "A2/4 F2/4 D3/4 E2/4 A2/4"

# 爱不后悔: a song-like line in F major.
song abhh.mp3 90 \
  "C5/1 A4/1 F4/1  G4/1 A4/1 Bb4/1  A4/2 C5/1  F5/3  E5/1 D5/1 C5/1  Bb4/1 A4/1 G4/1  A4/1 G4/1 E4/1  F4/3" \
  "F2/3 C3/3 F2/3 Bb2/3 C3/3 G2/3 C3/3 F2/3"

# 真爱无敌: quick and cheerful, in D major.
song zawd.mp3 132 \
  "D4/0.5 F#4/0.5 A4/1 D5/1 A4/1  B4/1 A4/0.5 F#4/0.5 A4/2  G4/1 B4/1 E5/1 D5/1  C#5/2 A4/2  D5/1 E5/1 F#5/1 D5/1  B4/1 G4/1 E5/2  A4/1 B4/1 C#5/1 E5/1  D5/4  D5/0.5 A4/0.5 F#4/1 D4/2" \
  "D3/4 D3/4 G2/4 A2/4 D3/4 G2/4 A2/4 D3/4 D3/4"
