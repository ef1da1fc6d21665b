#!/usr/bin/env bash
# Runs every test (what `make test` runs after building everything):
#   1. the native suites, then the Windows suites under Wine (ctest in
#      build/native, build/win32, build/win64);
#   2. the native suite again, built with AddressSanitizer and
#      UndefinedBehaviorSanitizer (build/asan);
#   2a. the engine's tests (the band renderer and its workers and their
#      failures, the painting order, the preview, the applies through the
#      entry point at several thread counts, two paintings side by side),
#      built with ThreadSanitizer
#      (build/tsan);
#   3. the corvelle tool under valgrind on a 64 x 48 picture (with a library
#      and its built-in one, each image format, a batch, a damaged file): no
#      memory error, no definite leak;
#   4. every fuzz target for FUZZ_SECONDS seconds (default 20) from its seeds
#      (tools/fuzz.sh, build/fuzz).
# Each step reports how long it took. Every step runs even when an earlier
# one failed; the status is that of them all.
#
#   tools/run-tests.sh [suites asan tsan valgrind fuzz]   (default: all five)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
jobs=$(nproc)
fuzz_seconds="${FUZZ_SECONDS:-20}"
status=0
started=$(date +%s)
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(suites asan tsan valgrind fuzz)
wanted() {
  local step
  for step in "${steps[@]}"; do [ "$step" = "$1" ] && return 0; done
  return 1
}

step_began=0
begin() {
  echo "== $1"
  step_began=$(date +%s)
}
took() {
  echo "== $1 took $(( $(date +%s) - step_began ))s"
}

run_suites() {
  local build
  for build in build/native build/win32 build/win64; do
    begin "tests in $build"
    (cd "$build" && ctest --output-on-failure -j "$jobs") || status=1
    took "tests in $build"
  done
}

# The installer test packs the Windows modules; it has nothing sanitized to
# run, and build/native runs it already.
run_asan() {
  begin "native tests with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan)"
  if cmake -S . -B build/asan -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_SANITIZE=ON >/dev/null &&
     cmake --build build/asan -j "$jobs" --target corvelle_tests >build/asan/build.log 2>&1; then
    (cd build/asan && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs" -E '^installer$') ||
      status=1
  else
    echo "== the sanitizer build failed (build/asan/build.log):" >&2
    tail -40 build/asan/build.log >&2
    status=1
  fi
  took "sanitizer tests"
}

# The engine's tests only: the threads live there, and a short step keeps
# make test inside its time on a machine of two cores (the long applies of
# the cancel tests stay out; the band renderer's own tests stop its workers).
tsan_filter='WorkerPool.*:WorkerFailure*:ParallelEquivalence.*:RowShares.*:PngEncoder.*:SortStrokeEntries.Shared*:LargePreviewJob.*:BandRendererTest.*:PaintingOrder.*:LayerSequence.*:Skip*:Apply.*:ApplyBands.*:PreviewRenderingTest.*:Rasterizer.*:SideBySidePainting.*'
run_tsan() {
  begin "the engine's tests with ThreadSanitizer (build/tsan)"
  if cmake -S . -B build/tsan -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_TSAN=ON >/dev/null &&
     cmake --build build/tsan -j "$jobs" --target corvelle_tests >build/tsan/build.log 2>&1; then
    (cd build/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
      ./corvelle_tests --gtest_brief=1 --gtest_filter="$tsan_filter") || status=1
  else
    echo "== the ThreadSanitizer build failed (build/tsan/build.log):" >&2
    tail -40 build/tsan/build.log >&2
    status=1
  fi
  took "ThreadSanitizer tests"
}

# Runs the tool under valgrind in the valgrind folder, with a data home that
# holds no library (so that without --library it unpacks its built-in one)
# and its TMPDIR there too. A memory error, a definite leak or an exit status
# other than the expected one (the first argument) is a fault.
valgrind_run() {
  local expected=$1 result=0
  shift
  (cd "$work" && XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" \
    valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
      "$root/build/native/corvelle" "$@" --quiet >/dev/null 2>"$work/valgrind.log") || result=$?
  if [ "$result" != "$expected" ]; then
    echo "== valgrind found faults in: corvelle $* (exit status $result, $expected expected)" >&2
    cat "$work/valgrind.log" >&2
    status=1
  fi
}

run_valgrind() {
  begin "the corvelle tool under valgrind"
  root=$PWD
  # A folder with a space and a non-ASCII letter, as the tool tests use.
  work=$(mktemp -d "${TMPDIR:-/tmp}/corvelle valgrind é-XXXXXX")
  mkdir -p "$work/data" "$work/tmp"
  if tools/install-styles.sh "$work/library" build/native/gen/styles >/dev/null; then
    local picture=$root/tests/fixtures/tool/picture-64x48.bmp
    # The brush goes into the parameter block by its path, which must fit
    # the block's 63 characters: a copy named relative to the work folder.
    cp tests/fixtures/bmp/brush-8bit-5x3.bmp "$work/brush-8bit.bmp"
    valgrind_run 0 apply --library library "$picture" default.png
    valgrind_run 0 apply --library library --mixing under --selection 5,4,50,40 \
      --brush brush-8bit.bmp --size 2000,9000 "$picture" brush.bmp
    valgrind_run 0 styles --library library
    # The built-in library, PNG in and JPEG out, a saved block, a batch.
    valgrind_run 0 apply --save-params block.bin --quality 80 default.png painted.jpg
    valgrind_run 0 apply --params block.bin --seed 4 --out-dir batch default.png "$picture"
    # TIFF and WebP out and in.
    valgrind_run 0 apply default.png painted.tif
    valgrind_run 0 apply --lossless painted.tif painted.webp
    valgrind_run 0 apply --quality 70 painted.webp painted-lossy.webp
    head -c 2000 "$work/default.png" >"$work/cut.png"
    valgrind_run 1 apply cut.png never.png
    [ -z "$(ls -A "$work/tmp")" ] || { echo "== the tool left files in its TMPDIR" >&2; status=1; }
  else
    echo "== the factory styles could not be installed for valgrind" >&2
    status=1
  fi
  rm -rf "$work"
  took "valgrind"
}

run_fuzz() {
  begin "fuzz targets, ${fuzz_seconds}s each"
  tools/fuzz.sh "$fuzz_seconds" || status=1
  took "fuzzing"
}

wanted suites && run_suites
wanted asan && run_asan
wanted tsan && run_tsan
wanted valgrind && run_valgrind
wanted fuzz && run_fuzz

echo "== all tests took $(( $(date +%s) - started ))s"
exit $status
