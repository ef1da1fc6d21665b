#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*.cpp) with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer against the core library and the test host,
# and runs each one for a while from its seed corpus.
#
#   tools/fuzz.sh [seconds per target, default 20] [target name ...]
#
# FUZZ_JOBS=N runs N fuzzing processes per target side by side (libFuzzer's
# fork mode; default 1). The core is built in its own directory (build/fuzz)
# so that no other build is disturbed. Seeds come from fuzz/corpus/<target>/;
# new inputs found while running go to build/fuzz/corpus/<target>/, crashes,
# hangs and leaks to build/fuzz/finds/<target>/. Keep a find as a regression
# fixture under its case name (tests/fixtures/<format>/) with a test that
# replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
build=build/fuzz
jobs=$(nproc)
fuzz_jobs="${FUZZ_JOBS:-1}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$build" -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j "$jobs" --target corvelle_core corvelle_filterhost >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

# One line per target: executions and new inputs (fork mode reports its
# totals on its last progress line).
report() {
  local log=$1
  if grep -q "stat::number_of_executed_units" "$log"; then
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$log"
  else
    grep -E "^#[0-9]+" "$log" | tail -1 || true
  fi
}

status=0
for target in "${targets[@]}"; do
  echo "== $target: building"
  clang++ -std=c++17 -O1 -g -ffp-contract=off -fsanitize=fuzzer $sanitizers -I. -I"$build/gen" \
    "fuzz/$target.cpp" "$build/libcorvelle_filterhost.a" "$build/libcorvelle_core.a" -o "$build/$target"
  corpus="$build/corpus/$target"
  finds="$build/finds/$target"
  mkdir -p "$corpus" "$finds"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds+=("fuzz/corpus/$target")
  parallel=()
  [ "$fuzz_jobs" -gt 1 ] && parallel=(-fork="$fuzz_jobs" -ignore_crashes=0)
  echo "== $target: running for ${seconds}s"
  if ! "$build/$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=30 \
      "${parallel[@]}" -artifact_prefix="$finds/" -print_final_stats=1 "$corpus" "${seeds[@]}" \
      2>"$build/$target.log"; then
    echo "== $target: FAILED, see $build/$target.log and $finds/" >&2
    tail -40 "$build/$target.log" >&2
    status=1
  else
    report "$build/$target.log"
  fi
done
exit $status
