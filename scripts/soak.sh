#!/usr/bin/env bash
# The soak: 1,000 cycles menu -> autopilot level -> menu in one headless process (about 20
# minutes in the release build). `asan` runs it in the sanitizer build, where resident memory
# says nothing and is not checked.
#   scripts/soak.sh [release|asan] [cycles] [hr_soak options, e.g. --clear-log]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
cycles="${2:-1000}"
case "$preset" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release); extra=() ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAULROAD_SANITIZE=ON); extra=(--no-memory-limit) ;;
  *) echo "usage: scripts/soak.sh [release|asan] [cycles]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
build="build/long-$preset"
cmake -S bench/soak -B "$build" -G Ninja -DHAULROAD_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "$build" --target hr_soak
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# The log is kept for bench/report, which quotes the summary in docs/performance.md.
"$build/hr_soak" --cycles "$cycles" "${extra[@]}" "${@:3}" | tee "$build/soak.log"
exit "${PIPESTATUS[0]}"
