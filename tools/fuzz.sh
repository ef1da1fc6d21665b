#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*.cpp) with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer against the core library, the test host and
# the tool's library (with libpng, libjpeg, libtiff, libwebp and Exiv2, for
# the tool's readers),
# and runs each one for a while from its seed corpus.
#
#   tools/fuzz.sh [seconds per target, default 20] [target name ...]
#
# FUZZ_JOBS=N runs N fuzzing processes per target side by side, sharing the
# corpus (default 1). The core is built in its own directory (build/fuzz)
# so that no other build is disturbed. Seeds come from fuzz/corpus/<target>/;
# new inputs found while running go to build/fuzz/corpus/<target>/, crashes,
# hangs and leaks to build/fuzz/finds/<target>/. Keep a find as a regression
# fixture under its case name (tests/fixtures/<format>/) with a test that
# replays it. Before a target runs, the inputs earlier runs found are merged
# down to those that still add coverage, so that a corpus does not grow run
# by run with inputs kept for features that came and went with the timing
# of threads. Each target's line ends with its executions and their rate
# per process (libFuzzer's average, over the processes).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
build=build/fuzz  # two folders deep: the fuzzers run with paths relative to it
jobs=$(nproc)
fuzz_jobs="${FUZZ_JOBS:-1}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$build" -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j "$jobs" --target corvelle_levels corvelle_filterhost corvelle_cli >/dev/null
# The level libraries in plain link order, highest first (cmake/Levels.cmake).
mapfile -t levels <"$build/level-libraries.txt"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

# The executions of a run, summed over its jobs' final statistics (the main
# log repeats them).
executions() {
  cat "$1"/fuzz-*.log 2>/dev/null | awk '/stat::number_of_executed_units/ {sum += $2} END {print sum + 0}'
}

# The executions a second of one process, averaged over the jobs.
rate() {
  cat "$1"/fuzz-*.log 2>/dev/null |
    awk '/stat::average_exec_per_sec/ {sum += $2; n++} END {print n ? int(sum / n + 0.5) : 0}'
}

# Keeps of the corpus in $2 (relative to the logs folder $1) only inputs
# that add coverage; on any failure the corpus stays as it was. An input
# that fails here is a find like any other.
prune() {
  local logs=$1 corpus=$2 target=$3
  [ -n "$(ls -A "$logs/$corpus")" ] || return 0
  rm -rf "$logs/$corpus.pruned"
  mkdir "$logs/$corpus.pruned"
  if (cd "$logs" && "../../$target" -merge=1 -max_len=65536 -rss_limit_mb=2048 -timeout=30 \
        -artifact_prefix="../../finds/$target/" "$corpus.pruned" "$corpus" >"$logs/merge.log" 2>&1); then
    rm -rf "${logs:?}/$corpus"
    mv "$logs/$corpus.pruned" "$logs/$corpus"
  else
    rm -rf "$logs/$corpus.pruned"
  fi
}

root=$PWD
status=0
for target in "${targets[@]}"; do
  echo "== $target: building"
  clang++ -std=c++17 -O1 -g -ffp-contract=off -fsanitize=fuzzer $sanitizers -I. -I"$build/gen" \
    "fuzz/$target.cpp" "$build/libcorvelle_cli.a" "$build/libcorvelle_filterhost.a" "${levels[@]}" \
    -lpng -ljpeg $(pkg-config --libs libtiff-4 libwebp libwebpdemux libwebpmux exiv2) -lz -pthread -o "$build/$target"
  corpus="$root/$build/corpus/$target"
  finds="$root/$build/finds/$target"
  logs="$root/$build/logs/$target"
  rm -rf "$logs"
  mkdir -p "$corpus" "$finds" "$logs"
  # libFuzzer starts its jobs through a shell with the arguments unquoted:
  # every path it gets is relative to the logs folder it runs in, so that a
  # checkout whose path holds a space still fuzzes.
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds+=("../../../../fuzz/corpus/$target")
  found_before=$(ls "$finds" | wc -l)
  kept_before=$(ls "$corpus" | wc -l)
  prune "$logs" "../../corpus/$target" "$target"
  echo "== $target: corpus of $(ls "$corpus" | wc -l) input(s) ($kept_before before the merge)"
  echo "== $target: running for ${seconds}s, $fuzz_jobs process(es)"
  # With several jobs libFuzzer writes each one's output to fuzz-<n>.log in
  # the working directory. Inputs are mutated the less often the slower they
  # run, so that slow ones (many threads, many strokes), which new features
  # draw the corpus towards, do not take the whole time.
  result=0
  (cd "$logs" && "../../$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=30 \
      -entropic_scale_per_exec_time=1 -jobs="$fuzz_jobs" -workers="$fuzz_jobs" -artifact_prefix="../../finds/$target/" -print_final_stats=1 \
      "../../corpus/$target" "${seeds[@]}" >"$logs/main.log" 2>&1) || result=$?
  found=$(( $(ls "$finds" | wc -l) - found_before ))
  echo "== $target: $(executions "$logs") executions, $(rate "$logs") a second per process, $found new find(s) in $finds"
  if [ $result -ne 0 ] || [ $found -ne 0 ]; then
    echo "== $target: FAILED, see $logs/" >&2
    # (A run that failed without a report must not end the script here.)
    grep -h -B2 -A30 -E "ERROR: |SUMMARY: |runtime error" "$logs"/*.log | head -60 >&2 || true
    status=1
  fi
done
exit $status
