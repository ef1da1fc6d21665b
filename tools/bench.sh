#!/usr/bin/env bash
# Runs every benchmark program of the native build and prints its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
found=0
for program in build/native/*Bench; do
  [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  "$program" --benchmark_counters_tabular=true
done
[ "$found" = 1 ] || echo "no benchmark programs were built (is libbenchmark-dev installed?)"
