#!/bin/bash
# Resident memory of the whole-game autoplay, screen by screen: runs the autoplay painted at
# 1920 x 1080 with a fresh data folder, samples the process's VmRSS about every 20 ms, and prints
# for each screen the bot reports the last and the largest sample taken while it was on show, then
# the peak from /usr/bin/time. OUTDIR keeps the frame stats (stats.json), the screens with their
# times (screens.txt), the samples (rss.txt), the time report (time.txt) and the game's log.
# usage: tools/measure-rss-by-screen.sh BINARY OUTDIR
#   e.g. tools/measure-rss-by-screen.sh build/release/tovaleen /tmp/rss
set -euo pipefail
binary=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
rm -f "$out/rss.txt"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
stamp() { while IFS= read -r line; do echo "$(date +%s.%N) $line"; done; }
/usr/bin/time -v "$binary" --headless --autoplay --demo --window 1920x1080 --frame-stats "$out/stats.json" \
    --data-dir "$data/run" 2>"$out/time.txt" | stamp >"$out/screens.txt" &
# The game itself (not /usr/bin/time, whose command line starts with its own name).
for _ in $(seq 200); do
    pid=$(pgrep -n -f -- "^$binary .*--frame-stats $out/stats.json" || true)
    [ -n "$pid" ] && break
    sleep 0.01
done
while [ -n "${pid:-}" ] && [ -r "/proc/$pid/status" ]; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    [ -n "$rss" ] && echo "$(date +%s.%N) $rss" >>"$out/rss.txt"
    sleep 0.02
done
wait
cp "$data"/run/*.log "$out/" 2>/dev/null || true
awk 'FNR == NR { if ($2 == "screen:") { n++; at[n] = $1; sub(/^[^ ]+ screen: /, ""); name[n] = $0 } next }
     { for (i = n; i >= 1; i--) if ($1 >= at[i]) { last[i] = $2; if ($2 > most[i]) most[i] = $2; break } }
     END { for (i = 1; i <= n; i++) printf "%-32s last %6.1f MiB  largest %6.1f MiB\n", name[i], last[i] / 1024, most[i] / 1024 }' \
    "$out/screens.txt" "$out/rss.txt"
awk '/Maximum resident/ {printf "peak %.1f MiB\n", $NF / 1024}' "$out/time.txt"
