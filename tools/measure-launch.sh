#!/bin/bash
# Launch time of a whole process: runs it ten times from the repository root with a fresh data
# folder and prints the median wall time (and the fastest and slowest run).
# usage: tools/measure-launch.sh BINARY ARGS...
#   e.g. tools/measure-launch.sh build/release/tovaleen --headless --frames 1 --service-url http://127.0.0.1:1/
set -euo pipefail
cd "$(dirname "$0")/.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for _ in $(seq 10); do
    /usr/bin/time -f "%e" -a -o "$data/times" "$@" --data-dir "$data/run" >/dev/null 2>&1 || true
done
sort -n "$data/times" | awk '{a[NR] = $1} END {printf "median %.3f s (fastest %.2f, slowest %.2f)\n", (a[5] + a[6]) / 2, a[1], a[NR]}'
