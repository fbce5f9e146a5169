#!/usr/bin/env bash
# Builds every generated asset below OUTPUT_ROOT (default: the repository itself):
#   assets/art/**/*.svg and the generated assets/library files  from tools/art (build.py)
#   assets/text/*.txt                                           from tools/text-tables (generate.py)
#   assets/sounds/*.wav and manifest.json                       from tools/sounds (a C++ generator)
# The sources are always the repository's; the same sources give byte-identical outputs.
# Needs Debian's /usr/bin/python3 and a C++20 compiler ($CXX, default c++) with nlohmann-json.
#   bash tools/build-assets.sh [OUTPUT_ROOT]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$repo}" && cd "${1:-$repo}" && pwd)
py=(/usr/bin/python3 -B)

"${py[@]}" "$repo/tools/art/build.py" "$out"
"${py[@]}" "$repo/tools/text-tables/generate.py" "$out"
echo "assets/text: $(find "$out/assets/text" -name '*.txt' | wc -l) tables"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$repo" \
  "$repo"/tools/sounds/*.cpp "$repo"/platform/sound/WavFile.cpp "$repo"/platform/sound/Loudness.cpp \
  "$repo"/platform/sound/Biquad.cpp "$repo"/platform/storage/Files.cpp -o "$work/generate-sounds"
"$work/generate-sounds" "$out/assets/sounds"
