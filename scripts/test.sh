#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test. `scripts/test.sh asan` runs the suite in
# the sanitizer build instead of the debug build; there only the tests are built, as the debug
# build is the one that makes the game and the benchmarks. `scripts/test.sh web` plays the
# browser build in headless chromium (scripts/web-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
if [ "$preset" = web ]; then exec scripts/web-test.sh "${@:2}"; fi
scripts/install-deps.sh
cmake --preset "$preset" -DHAULROAD_WERROR=ON >/dev/null
if [[ "$preset" == asan ]]; then
  cmake --build --preset "$preset" --target hr_tests
else
  cmake --build --preset "$preset"
fi
ctest --preset "$preset" -j "$(nproc)"
