#!/usr/bin/env bash
# Checks that the C++ sources are formatted and the generated assets match their sources, then builds and runs every test: a normal
# build, then one clang ASan+UBSan build that runs the tests again and holds the fuzz targets for a short fuzzing pass.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Two tests a core: some wait on child processes and local servers rather than compute.
test_jobs=$((jobs * 2))
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY

tools/check-format.sh
tools/check-assets-fresh.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure -j "$test_jobs" --timeout 300)

# Debug at -O1: the fuzz targets try three to eight times as many inputs as unoptimised in their few seconds.
CC=clang CXX=clang++ cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
  -DTOV_SANITIZE=ON -DTOV_FUZZ=ON -DTOV_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$test_jobs" --timeout 600)
TOV_FUZZ_BUILD=build/sanitize tools/run-fuzzers.sh "${TOV_FUZZ_SECONDS:-10}"
