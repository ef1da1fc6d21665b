#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*.cpp) with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer against the core library, and runs each one
# for a while from its seed corpus.
#
#   tools/fuzz.sh [seconds per target, default 20] [target name ...]
#
# The core is built in its own directory (build/fuzz) so that no other build
# is disturbed. Seeds come from fuzz/corpus/<target>/; new inputs found while
# running go to build/fuzz/corpus/<target>/, crashes to build/fuzz/finds/.
# Keep a find as a regression fixture under its case name (for BMP files in
# tests/fixtures/bmp/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
build=build/fuzz
jobs=$(nproc)
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$build" -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j "$jobs" --target corvelle_core >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

status=0
for target in "${targets[@]}"; do
  echo "== $target: building"
  clang++ -std=c++17 -O1 -g -ffp-contract=off -fsanitize=fuzzer $sanitizers -I. -I"$build/gen" \
    "fuzz/$target.cpp" "$build/libcorvelle_core.a" -o "$build/$target"
  corpus="$build/corpus/$target"
  finds="$build/finds/$target"
  mkdir -p "$corpus" "$finds"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds+=("fuzz/corpus/$target")
  echo "== $target: running for ${seconds}s"
  if ! "$build/$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
      -artifact_prefix="$finds/" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>"$build/$target.log"; then
    echo "== $target: FAILED, see $build/$target.log and $finds/" >&2
    tail -40 "$build/$target.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/$target.log" || true
  fi
done
exit $status
