#!/usr/bin/env bash
# The soak: many play-throughs of the whole game in one process.
#   bash tools/soak.sh [asan|rss|both] [N]      (both and 100 by default)
# asan: N play-throughs in the ASan+LSan build (build/asan, configured with -DTOV_SANITIZE=ON);
#       passes when the run exits 0 and the sanitizers report no error and no leak (the font
#       stack's caches, kept for the process's life, are suppressed as for the fuzzers).
# rss:  N (at least 3) play-throughs in the release build (build/release); the game prints its
#       memory at each return to the start page ("play K: rss X KiB, heap in use Y KiB"); passes
#       when every play after the first stays within 5 % of the first play's resident figure.
# Each run has a scratch data and save folder of its own, removed afterwards; the logs stay in
# build/soak/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-both}
plays=${2:-100}
out=$root/build/soak
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

play() {  # BUILD_DIR NAME
  "$root/$1/tovaleen" --headless --autoplay --demo --plays "$plays" --seed 7 \
    --data-dir "$scratch/$2/data" --save-dir "$scratch/$2/saved" >"$out/$2.stdout" 2>"$out/$2.stderr"
}

asan() {
  local start=$SECONDS status=0
  # The font stack's process-lifetime caches are the fuzzers' known ones (fuzz/lsan.supp).
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0" \
    play build/asan asan || status=$?
  local seconds=$((SECONDS - start))
  local errors
  errors=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$out/asan.stderr" || true)
  local done
  done=$(grep -c "^screen: start, after play" "$out/asan.stdout" || true)
  echo "asan: $done of $plays play-throughs, exit $status, $errors sanitizer reports, ${seconds} s"
  if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ] || [ "$done" -ne "$plays" ]; then
    grep -E -A12 "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$out/asan.stderr" | head -60 || true
    failed=1
  fi
}

rss() {
  # The game prints its memory only when it plays more than its default two times.
  if [ "$plays" -lt 3 ]; then echo "rss: needs at least 3 play-throughs" >&2; failed=1; return; fi
  local status=0
  play build/release rss || status=$?
  # The first play's figure, the largest and the smallest of the others, and the last.
  awk -v plays="$plays" -v status="$status" '
    /^play [0-9]+: rss [0-9]+ KiB, heap in use [0-9]+ KiB$/ { kib[++n] = $4; heap[n] = $8 }
    END {
      if (n != plays || status != 0) { printf "rss: %d of %d play-throughs, exit %d\n", n, plays, status; exit 1 }
      first = kib[1]; lo = hi = (n > 1 ? kib[2] : first)
      for (i = 2; i <= n; ++i) { if (kib[i] < lo) lo = kib[i]; if (kib[i] > hi) hi = kib[i] }
      growth = 100 * (hi - first) / first
      printf "rss: %d play-throughs; play 1 %d KiB, plays 2-%d %d to %d KiB, last %d KiB (largest %+.1f %% of play 1)\n", \
        n, first, n, lo, hi, kib[n], growth
      if (hi > first * 1.05 || lo < first * 0.95) { print "rss: not flat within 5 % of play 1"; exit 1 }
      print "rss: flat within 5 % of play 1"
    }' "$out/rss.stdout" || failed=1
}

case "$mode" in
  asan) asan ;;
  rss) rss ;;
  both) asan; rss ;;
  *) echo "usage: bash tools/soak.sh [asan|rss|both] [N]" >&2; exit 2 ;;
esac
exit "$failed"
