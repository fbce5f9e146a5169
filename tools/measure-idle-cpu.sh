#!/bin/bash
# CPU share of one core a window uses on its own: starts the game on DISPLAY (an Xvfb server
# started by hand will do), waits 4 s for the start to settle, then reads the process's CPU time
# 10 s apart. Sound goes to SDL's dummy driver.
# usage: DISPLAY=:57 tools/measure-idle-cpu.sh BINARY ARGS...
#   e.g. DISPLAY=:57 tools/measure-idle-cpu.sh build/release/tovaleen --service-url http://127.0.0.1:1/ --window 1920x1080
set -euo pipefail
cd "$(dirname "$0")/.."
: "${DISPLAY:?set DISPLAY to the X server to measure on}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_AUDIODRIVER=dummy "$@" --data-dir "$data" >/dev/null 2>&1 &
pid=$!
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 4
before=$(cpu)
sleep 10
after=$(cpu)
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v b="$before" -v a="$after" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f %% of a core\n", (a - b) * 100 / hz / 10}'
