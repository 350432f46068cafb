#!/usr/bin/env bash
# The kill test: the autopilot campaign killed with SIGKILL at 200 random moments and restarted
# from its store each time (a few minutes). `asan` runs it in the sanitizer build.
#   scripts/killtest.sh [release|asan] [kills]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
kills="${2:-200}"
case "$preset" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULROAD_SANITIZE=ON) ;;
  *) echo "usage: scripts/killtest.sh [release|asan] [kills]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
build="build/long-$preset"
cmake -S bench/soak -B "$build" -G Ninja -DHAULROAD_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "$build" --target hr_killtest
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# The log is kept for bench/report, which quotes the summary in docs/performance.md.
"$build/hr_killtest" --kills "$kills" | tee "$build/killtest.log"
exit "${PIPESTATUS[0]}"
