#!/usr/bin/env bash
# Checks that every C++ and JavaScript file of the tree is as clang-format (with .clang-format)
# writes it, and names the files that are not. `scripts/format-check.sh --fix` rewrites them
# instead. scripts/lint-js.sh checks what the JavaScript means.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format-check: clang-format is not installed" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' 'web/*.js' 'web/*.mjs')
if [[ "${1:-}" == "--fix" ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 clang-format -i
  exit 0
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 1 sh -c \
  'clang-format --dry-run -Werror "$0" >/dev/null 2>&1 || echo "$0"' | sort)
if [[ -n "$bad" ]]; then
  echo "Not formatted (scripts/format-check.sh --fix rewrites them):"
  echo "$bad" | sed 's/^/  /'
  exit 1
fi
echo "format-check: ${#files[@]} files formatted"
