#!/usr/bin/env bash
# Runs every plug-in of a build through qnhost on a generated signal with its channel count,
# and draws each editor as it shows after that signal.
set -euo pipefail
build=${1:-build}
demo="$build/demo"
mkdir -p "$demo"

# Ten seconds of a 1 kHz tone with 50 Hz hum and a little noise, at -20 dBFS.
signal() {
  local channels=$1 out=$2
  sox -q -n -r 48000 -b 24 -c "$channels" "$out" synth 10 sine 1000 sine 50 pinknoise \
    remix - gain -n -20 channels "$channels"
}

# What a plug-in is set to for the demonstration, where its defaults do nothing audible
# (qnhost options: parameters by index, values normalised).
declare -A settings=(
  [QN_Brennow]="--set 2=0"       # "Hum gain" at -40 dB: the hum's notches at their deepest
  [QN_Kalvetti]="--set 0=0.5"    # "Amount" 20 dB
  # Microphone 1 straight ahead (mid), 2 at -90 degrees (side): the signal is the same in
  # both channels, so the side comes out silent.
  [QN_Dunmara]="--set 0=0.5 --set 1=0"
  [QN_Ferravel]="--program 4"    # "Wide sources"
)

for plugin in "$build"/plugins/QN_*.so; do
  [ -e "$plugin" ] || continue
  name=$(basename "$plugin" .so)
  "$build/qnhost" info "$plugin" > "$demo/$name.txt"
  inputs=$(awk '/^inputs:/ {print $2}' "$demo/$name.txt")
  signal "$inputs" "$demo/input-$inputs.wav"
  options="--playing ${settings[$name]:-}"
  # shellcheck disable=SC2086
  "$build/qnhost" process "$plugin" "$demo/input-$inputs.wav" "$demo/$name.wav" $options
  # shellcheck disable=SC2086
  "$build/qnhost" snapshot "$plugin" "$demo/$name.png" --input "$demo/input-$inputs.wav" $options
  echo "$name: $(awk '/^name:/ {print $2}' "$demo/$name.txt"), $inputs in -> $demo/$name.wav, editor -> $demo/$name.png"
done
