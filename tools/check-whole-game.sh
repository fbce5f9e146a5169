#!/usr/bin/env bash
# The whole game by its bot in one language, as a player's machine runs it: twice from launch on
# the demo's local services (each play saves and prints the picture, then replays), in a fresh
# scratch folder. Passes when the run exits 0 and both pictures and both printed pages are there.
#   bash tools/check-whole-game.sh TOVALEEN LANG SCRATCH_DIR
set -euo pipefail
program=$1
lang=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
status=0
"$program" --headless --autoplay --demo --lang "$lang" --data-dir "$scratch/data" --save-dir "$scratch/saved" \
  >"$scratch/stdout.txt" || status=$?
cat "$scratch/stdout.txt"
if [ "$status" -ne 0 ]; then
  echo "whole game ($lang): exit status $status" >&2
  exit 1
fi
for f in Tovaleen.jpg Tovaleen-1.jpg Tovaleen-print.pdf Tovaleen-print-1.pdf; do
  [ -s "$scratch/saved/$f" ] || { echo "whole game ($lang): $f was not written" >&2; exit 1; }
done
