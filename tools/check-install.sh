#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks the result as a user would meet it: the
# program, its assets, the desktop entry (desktop-file-validate) and the icon are in place, and
# the installed program started from an unrelated folder uses the installed assets.
#   bash tools/check-install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/tovaleen share/tovaleen/assets/library/salon.json share/tovaleen/assets/sounds/manifest.json \
  share/applications/tovaleen.desktop share/icons/hicolor/scalable/apps/tovaleen.svg; do
  [ -f "$prefix/$f" ] || { echo "install check: $f missing under the prefix" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/tovaleen.desktop"
out=$(cd / && env -u TOV_ASSET_DIR -u TOV_SOURCE_DIR "$prefix/bin/tovaleen" --check-assets 2>/dev/null)
echo "$out"
case "$out" in
  *"all in place in $prefix/share/tovaleen/assets"*) ;;
  *) echo "install check: the installed program did not use the installed assets" >&2; exit 1 ;;
esac
