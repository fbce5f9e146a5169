#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, from its seeds.
#   tools/run-fuzzers.sh [SECONDS [NAME...]]   # NAME: popup_elements, ... (default: every target)
# Undefined behaviour stops a target like a crash (the fuzz build does not recover from it).
# Every target runs; the script fails, naming them, when any target failed.
# TOV_FUZZ_BUILD=DIR uses a build folder configured with clang and -DTOV_FUZZ=ON (the test command's
# sanitizer build) instead of configuring build/fuzz.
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
dir=${TOV_FUZZ_BUILD:-}
if [ -z "$dir" ]; then
  dir=build/fuzz
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOV_FUZZ=ON -DTOV_TESTS=OFF -DTOV_BENCH=OFF
fi
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build "$dir" -j "${TOV_JOBS:-$(nproc)}"
  # Only the programs: their logs and kept inputs lie next to them.
  for bin in "$dir"/fuzz_*; do
    if [ -f "$bin" ] && [ -x "$bin" ]; then targets+=("$(basename "$bin")"); fi
  done
else
  cmake --build "$dir" -j "${TOV_JOBS:-$(nproc)}" --target "${targets[@]}"
fi
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
# One target a core at a time: each still fuzzes for the full time on its own core.
fuzz_one() {
  local name=$1 corpus=$dir/corpus-$1 seeds=fuzz/seeds/${1#fuzz_}
  mkdir -p "$corpus"
  local args=(-max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048
    -artifact_prefix="$dir/$name-" "$corpus")
  [ -d "$seeds" ] && args+=("$seeds")
  "$dir/$name" "${args[@]}" >"$dir/$name.log" 2>&1
}
parallel=${TOV_JOBS:-$(nproc)}
pids=()
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "fuzzing $name for ${seconds}s"
  fuzz_one "$name" &
  pids+=($!)
done
failed=()
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  if ! wait "${pids[$i]}"; then
    tail -40 "$dir/$name.log"
    echo "$name FAILED (log: $dir/$name.log)"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing failed: ${failed[*]}"
  exit 1
fi
echo "fuzzing done"
