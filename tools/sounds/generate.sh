#!/usr/bin/env bash
# Regenerates every sound asset and assets/sounds/manifest.json from the recipes in
# tools/sounds/SoundRecipes.cpp. Needs only a C++20 compiler and nlohmann-json.
#   bash tools/sounds/generate.sh [output folder, default assets/sounds]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/assets/sounds}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$root" \
  "$root"/tools/sounds/*.cpp "$root"/platform/sound/WavFile.cpp "$root"/platform/sound/Loudness.cpp \
  "$root"/platform/sound/Biquad.cpp -o "$work/generate-sounds"
"$work/generate-sounds" "$out"
