#!/usr/bin/env bash
# Renders every piece of each art file onto one grid: docs/art/preview-<file>.png.
# Usage: tools/art/preview.sh [file.svg ...]   (default: every file under assets/art)
# Needs rsvg-convert (librsvg2-bin) and librsvg's introspection data for Debian's python3.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "$#" -eq 0 ]; then
    mapfile -t files < <(find assets/art -name '*.svg' | sort)
else
    files=("$@")
fi
/usr/bin/python3 tools/art/preview.py docs/art "${files[@]}"
