#!/usr/bin/env bash
# Lints the page's JavaScript (web/, its tests included) with Debian's eslint and the rules of
# web/.eslintrc.json: names used but never defined, defined but never used, unreachable code
# and the like. scripts/format-check.sh checks its layout.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --lint
# Debian's eslint finds its modules in /usr/share/nodejs, where a node not built by Debian does
# not look; its default report needs a module Debian does not ship with it.
mapfile -t files < <(git ls-files 'web/*.js' 'web/*.mjs')
NODE_PATH=/usr/share/nodejs eslint --format unix "${files[@]}"
echo "lint-js: ${#files[@]} files clean"
