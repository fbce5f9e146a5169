#!/usr/bin/env bash
# Checks the art files and renders every piece of each onto one grid: docs/art/preview-<file>.png.
# Without arguments it takes every file under assets/art and also redraws the assembled sheets
# docs/art/kit-screens.png, docs/art/salon-story.png and docs/art/kitchen-page3.png to kitchen-page5.png.
# Usage: tools/art/preview.sh [file.svg ...]
# Needs rsvg-convert (librsvg2-bin) and librsvg's introspection data (gir1.2-rsvg-2.0) for Debian's python3.
# The SVG files themselves are written by tools/art/build.py.
set -euo pipefail
cd "$(dirname "$0")/../.."
py=(/usr/bin/python3 -B)
if [ "$#" -eq 0 ]; then
    mapfile -t files < <(find assets/art -name '*.svg' | sort)
else
    files=("$@")
fi
"${py[@]}" tools/art/check.py "${files[@]}"
"${py[@]}" tools/art/preview.py docs/art "${files[@]}"
if [ "$#" -eq 0 ]; then
    "${py[@]}" tools/art/kit_screens.py
    "${py[@]}" tools/art/salon_story.py
    "${py[@]}" tools/art/kitchen_story.py
fi
