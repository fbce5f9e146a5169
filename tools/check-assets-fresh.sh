#!/usr/bin/env bash
# Fails when a committed asset is not what tools/build-assets.sh makes of the sources: it builds
# every generated asset into a scratch folder and compares that with assets/. Every file under
# assets/ is an output of that build or one of the hand-written sources listed below (as in
# docs/library.md, "Sources and outputs"), never both.
#   bash tools/check-assets-fresh.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
sources=(
  assets/consent/privacy.mobile.html assets/consent/sample-popups.txt assets/promo/catalogue.json
  assets/library/flags.json assets/library/kit.json assets/library/mother.json
  assets/library/picker.json assets/library/privacy.json
)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! bash "$repo/tools/build-assets.sh" "$scratch" >"$scratch/build.log" 2>&1; then
  cat "$scratch/build.log" >&2
  echo "asset check: tools/build-assets.sh failed" >&2
  exit 1
fi

listed() { (cd "$1" && find assets -type f | LC_ALL=C sort); }
is_source() {
  local s
  for s in "${sources[@]}"; do [ "$s" = "$1" ] && return 0; done
  return 1
}

problems=0
report() {
  echo "$1" >&2
  problems=$((problems + 1))
}
while read -r f; do
  if is_source "$f"; then
    report "$f: written by tools/build-assets.sh but listed as a hand-written source"
  elif [ ! -f "$repo/$f" ]; then
    report "$f: written by tools/build-assets.sh but not committed"
  elif ! cmp -s "$scratch/$f" "$repo/$f"; then
    report "$f: differs from what tools/build-assets.sh writes"
    if grep -Iq . "$scratch/$f"; then
      diff -u --label "committed $f" --label "generated $f" "$repo/$f" "$scratch/$f" | head -n 16 | sed 's/^/    /' >&2 || true
    else
      echo "    binary: committed $(stat -c %s "$repo/$f") bytes, generated $(stat -c %s "$scratch/$f") bytes" >&2
    fi
  fi
done < <(listed "$scratch")
while read -r f; do
  [ -f "$scratch/$f" ] || is_source "$f" || report "$f: neither written by tools/build-assets.sh nor a listed source"
done < <(listed "$repo")

if [ "$problems" -gt 0 ]; then
  echo "asset check: $problems file(s) under assets/ out of date. The Python drawing and library modules" \
    "(tools/art), the text sources (tools/text-tables) and the sound recipes (tools/sounds) are the sources:" \
    "change those, run 'bash tools/build-assets.sh' and commit its outputs." >&2
  exit 1
fi
echo "asset check: every generated asset matches its sources"
