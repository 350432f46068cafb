#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz, clang + libFuzzer + address/undefined sanitizers) and runs
# each for the given number of seconds, all at once. Any crash, sanitizer report, leak, hang or
# broken promise fails the run and leaves the input under build/fuzz/artifacts/.
#   scripts/fuzz.sh [seconds] [target...]     (default: 30 s, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds="${1:-30}"
shift || true
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [seconds] [target...]" >&2; exit 2; }

scripts/install-deps.sh --fuzz
build="$root/build/fuzz"
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DHAULROAD_WERROR=ON >/dev/null
# Keep going past a target that does not build, so that the others still run; it fails below.
build_ok=1
cmake --build "$build" -- -k 0 >"$build/build.log" 2>&1 || build_ok=0
if [[ $build_ok -eq 0 ]]; then
  grep -E "error:|FAILED:" "$build/build.log" | head -20
fi

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  mapfile -t targets < <(grep -v '^$' "$build/fuzz-targets.txt")
fi

# The data files fuzz_data starts from, as they are in data/ today (an input's first line
# names the file it stands for).
data_files=(config.json world.json levels.json garage.json vehicles.json)

mkdir -p "$build/artifacts" "$build/logs"
pids=()
runnable=()
failed=0
for t in "${targets[@]}"; do
  if [[ ! -x "$build/$t" || ( $build_ok -eq 0 && "$build/$t" -ot "$build/build.log" ) ]]; then
    echo "FAIL  $t: did not build (see build/fuzz/build.log)"
    failed=1
    continue
  fi
  runnable+=("$t")
  work="$build/corpus/$t" # grows between runs; the seeds in tests/fuzz stay as they are
  mkdir -p "$work"
  if [[ "$t" == fuzz_data ]]; then
    for f in "${data_files[@]}"; do
      [[ -f "data/$f" ]] && { echo "$f"; cat "data/$f"; } >"$work/current-$f"
    done
  fi
  # A fixed seed (FUZZ_SEED to change it) makes a run explore the same inputs in the same order
  # on every machine, so CI repeats what was already run here instead of rolling new dice.
  args=(-seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
        -print_final_stats=1
        -artifact_prefix="$build/artifacts/$t-")
  [[ -f "tests/fuzz/dict/$t.dict" ]] && args+=(-dict="tests/fuzz/dict/$t.dict")
  echo "fuzzing $t for ${seconds}s (log: build/fuzz/logs/$t.log)"
  "$build/$t" "${args[@]}" "$work" "tests/fuzz/corpus/$t" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

for i in "${!runnable[@]}"; do
  t="${runnable[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log")
    echo "ok    $t: ${runs:-?} inputs, no finding"
  else
    failed=1
    echo "FAIL  $t: see build/fuzz/logs/$t.log"
    grep -E "FUZZ CHECK FAILED|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|SUMMARY" \
      "$build/logs/$t.log" | head -5 | sed 's/^/      /'
    grep -o "Test unit written to .*" "$build/logs/$t.log" | sed 's/^/      /'
    echo "      reproduce: build/fuzz/$t <that file>"
  fi
done
exit "$failed"
