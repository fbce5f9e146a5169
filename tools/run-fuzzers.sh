#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, from its seeds.
#   tools/run-fuzzers.sh [SECONDS [NAME...]]   # NAME: popup_elements, ... (default: every target)
# Undefined behaviour stops a target like a crash (the fuzz build does not recover from it).
# Every target runs; the script fails, naming them, when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
if ! ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "no fuzz targets"
  exit 0
fi
targets=()
for name in "$@"; do targets+=("fuzz_$name"); done
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOV_FUZZ=ON -DTOV_TESTS=OFF -DTOV_BENCH=OFF
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build build/fuzz -j "${TOV_JOBS:-$(nproc)}"
  # Only the programs: their logs and kept inputs lie next to them.
  for bin in build/fuzz/fuzz_*; do
    if [ -f "$bin" ] && [ -x "$bin" ]; then targets+=("$(basename "$bin")"); fi
  done
else
  cmake --build build/fuzz -j "${TOV_JOBS:-$(nproc)}" --target "${targets[@]}"
fi
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
failed=()
for name in "${targets[@]}"; do
  corpus=build/fuzz/corpus-$name
  mkdir -p "$corpus"
  seeds=fuzz/seeds/${name#fuzz_}
  echo "fuzzing $name for ${seconds}s"
  args=(-max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048
    -artifact_prefix="build/fuzz/$name-" "$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  if ! "build/fuzz/$name" "${args[@]}" >"build/fuzz/$name.log" 2>&1; then
    tail -40 "build/fuzz/$name.log"
    echo "$name FAILED (log: build/fuzz/$name.log)"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing done"
