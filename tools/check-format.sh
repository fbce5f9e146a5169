#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it, naming each such file.
# Fix with: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
bad=()
while IFS= read -r file; do
  clang-format --style=file "$file" | cmp -s - "$file" || bad+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#bad[@]} -gt 0 ]; then
  printf 'not formatted by clang-format: %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "clang-format: every file formatted"
