#!/usr/bin/env bash
# Runs every test: the native suites, then the Windows suites under Wine.
set -uo pipefail
jobs=$(nproc)
status=0
for build in build/native build/win32 build/win64; do
  echo "== tests in $build"
  (cd "$build" && ctest --output-on-failure -j "$jobs") || status=1
done
exit $status
