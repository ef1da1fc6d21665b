#!/usr/bin/env bash
# Runs every benchmark program of the native build and prints its figures
# (ApplyBench: the filter alone at 1 thread and more; BatchBench: the tool's
# batch of 40 one-megapixel photos painted side by side against one at a
# time, both at all threads, and the ratio), then times the tool's whole
# runs, files read and written, side by side with them:
#   - the 3000 x 2000 apply of about 14 000 strokes 86 pixels across at 1
#     thread and at all threads, against the one-core reference loop;
#   - density 4000 at 3000 x 2000 at 1, 2, 4, 8 and all threads: speed-ups;
#   - "Standard Styles/Default" on a 24-megapixel image with PNG and with
#     BMP output: what writing the PNG file costs beside the painting;
#   - peak memory at 1 and at all threads;
#   - the tool beside ImageMagick's oil-paint effect (convert -paint 4).
# Whole runs are timed three times each, in rounds that take every thread
# count in turn (so that a machine's drift touches them all alike), and the
# median is printed; the benchmark programs other than ApplyBench measure
# briefly, so that the whole takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/native/corvelle
all=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

found=0
for program in build/native/*Bench; do
  [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  case "$program" in
    */ApplyBench) "$program" --benchmark_counters_tabular=true | tee "$work/apply-bench.txt" ;;
    *) "$program" --benchmark_counters_tabular=true --benchmark_min_time=0.05 ;;
  esac
done
[ "$found" = 1 ] || { echo "no benchmark programs were built (is libbenchmark-dev installed?)"; exit 0; }

tools/install-styles.sh "$work/library" >/dev/null
for size in 1000x1000 3000x2000 4000x3000 6000x4000; do
  convert samples/coffee.png -resize "${size}!" "$work/in-$size.bmp"
done
build/native/ApplyBench --target-block "$work/target.block"
reference=$(awk '/^reference seconds:/ { print $3 }' "$work/apply-bench.txt")
painting24=$(sed 's/\x1b\[[0-9;]*m//g' "$work/apply-bench.txt" |
  awk -v all="$all" '$1 == ("Apply/Default/6000x4000/threads:" all) { print $2 / 1000 }')

# One whole run of the tool: "seconds peak-kilobytes".
whole_run() {
  /usr/bin/time -f "%e %M" -o "$work/time" "$tool" apply --quiet --library "$work/library" "$@"
  cat "$work/time"
}
rounds=3
# Whole runs of several cases, `rounds` times in turn; each case is a name
# and the run's arguments, and leaves "median-seconds peak-kilobytes" in
# $work/<name>.median.
median_runs() {
  local round name
  for ((round = 0; round < rounds; ++round)); do
    for name in "$@"; do
      whole_run ${cases[$name]} >>"$work/$name.runs"
    done
  done
  for name in "$@"; do
    sort -n "$work/$name.runs" | awk -v n="$rounds" 'NR == int((n + 1) / 2) { print }' >"$work/$name.median"
  done
}
median_of() { cat "$work/$1.median"; }
megabytes() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo
echo "== the tool's whole runs, BMP in and out ($all hardware threads; medians of $rounds)"
declare -A cases=(
  [target1]="--threads 1 --params $work/target.block $work/in-3000x2000.bmp $work/out.bmp"
  [targetAll]="--threads $all --params $work/target.block $work/in-3000x2000.bmp $work/out.bmp"
  [bmp24]="--threads $all $work/in-6000x4000.bmp $work/out.bmp"
  [png24]="--threads $all $work/in-6000x4000.bmp $work/out.png"
)
denseThreads=(1 2 4 8)
[[ " ${denseThreads[*]} " == *" $all "* ]] || denseThreads+=("$all")
for threads in "${denseThreads[@]}"; do
  cases[dense$threads]="--threads $threads --density 4000 $work/in-3000x2000.bmp $work/out.bmp"
done
median_runs target1 targetAll $(printf 'dense%s ' "${denseThreads[@]}") bmp24 png24
read -r target1 targetMemory1 <<<"$(median_of target1)"
read -r targetAll targetMemoryAll <<<"$(median_of targetAll)"
echo "3000 x 2000, 14 010 strokes of 86 pixels (Blend); the one-core reference loop: $reference s"
printf '   1 thread:   %s s, %s x the reference loop\n' "$target1" "$(ratio "$target1" "$reference")"
printf '  %2d threads: %s s, %s x the reference loop (target at most %s)\n' "$all" "$targetAll" \
  "$(ratio "$targetAll" "$reference")" "$(awk -v n="$all" 'BEGIN { printf "%.2f", 0.24 + 1.65 / n }')"

echo "density 4000 at 3000 x 2000, speed-up against 1 thread:"
read -r dense1 denseMemory1 <<<"$(median_of dense1)"
printf '   1 thread:   %s s\n' "$dense1"
for threads in "${denseThreads[@]:1}"; do
  read -r seconds kilobytes <<<"$(median_of "dense$threads")"
  [ "$threads" = "$all" ] && denseMemoryAll=$kilobytes
  printf '  %2d threads: %s s, speed-up %s\n' "$threads" "$seconds" "$(ratio "$dense1" "$seconds")"
done
printf '  (target with all threads at least %s)\n' "$(awk -v n="$all" 'BEGIN { m = 0.55 * n; printf "%.1f", m < 8 ? m : 8 }')"

echo "Standard Styles/Default on 6000 x 4000 (24 megapixels), $all threads:"
read -r bmp24 _ <<<"$(median_of bmp24)"
read -r png24 _ <<<"$(median_of png24)"
printf '  whole run with BMP output %s s, with PNG output %s s: writing the PNG costs %s s more;\n' \
  "$bmp24" "$png24" "$(awk -v a="$png24" -v b="$bmp24" 'BEGIN { printf "%.2f", a - b }')"
printf '  painting it (the filter alone, ApplyBench) %s s\n' "$painting24"

echo "peak memory, 1 thread and $all threads (bound: 1.25 x one thread + 16 MB):"
for case in "3000 x 2000, 86-pixel strokes:$targetMemory1:$targetMemoryAll" \
            "density 4000 at 3000 x 2000:$denseMemory1:$denseMemoryAll"; do
  IFS=: read -r name one many <<<"$case"
  printf '  %-30s %8s MB %8s MB  (bound %s MB)\n' "$name" "$(megabytes "$one")" "$(megabytes "$many")" \
    "$(awk -v k="$one" 'BEGIN { printf "%.1f", 1.25 * k / 1000 + 16.0 }')"
done

echo
echo "== whole images: corvelle apply (Standard Styles/Default) and convert -paint 4"
printf '%-12s %-34s %10s %14s %12s\n' image command seconds "peak memory" "image size"
for size in 1000x1000 4000x3000; do
  width=${size%x*}
  height=${size#*x}
  image_mb=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%.1f MB", w * h * 3 / 1e6 }')
  dense="--density 40000"
  [ "$size" = 4000x3000 ] && dense="--density 10000"
  for variant in "corvelle" "corvelle $dense" "convert -paint 4"; do
    case "$variant" in
      corvelle*) extra=${variant#corvelle}
        command=("$tool" apply --quiet --library "$work/library" $extra "$work/in-$size.bmp" "$work/out.bmp") ;;
      *) command=(convert "$work/in-$size.bmp" -paint 4 "$work/out.bmp") ;;
    esac
    /usr/bin/time -f "%e %M" -o "$work/time" "${command[@]}"
    read -r seconds kilobytes < "$work/time"
    printf '%-12s %-34s %10s %11s MB %12s\n' "$size" "$variant" "$seconds" "$(megabytes "$kilobytes")" "$image_mb"
  done
done
