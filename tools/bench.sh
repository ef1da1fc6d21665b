#!/usr/bin/env bash
# Runs every benchmark program of the native build and prints its figures,
# then times the tool on whole photographs beside ImageMagick's oil-paint
# effect (convert -paint 4) on the same images, with their peak memory.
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

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tools/install-styles.sh "$work/library" >/dev/null
echo
echo "== whole images: corvelle apply (Standard Styles/Default) and convert -paint 4"
printf '%-12s %-34s %10s %14s %12s\n' image command seconds "peak memory" "image size"
for size in 1000x1000 4000x3000; do
  convert samples/coffee.png -resize "${size}!" "$work/in-$size.bmp"
  width=${size%x*}
  height=${size#*x}
  image_mb=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%.1f MB", w * h * 3 / 1e6 }')
  for variant in "corvelle" "corvelle --density 40000" "convert -paint 4"; do
    case "$variant" in
      corvelle*) extra=${variant#corvelle}
        command=(build/native/corvelle apply --quiet --library "$work/library" $extra "$work/in-$size.bmp" "$work/out.bmp") ;;
      *) command=(convert "$work/in-$size.bmp" -paint 4 "$work/out.bmp") ;;
    esac
    /usr/bin/time -f "%e %M" -o "$work/time" "${command[@]}"
    read -r seconds kilobytes < "$work/time"
    printf '%-12s %-34s %10s %11.1f MB %12s\n' "$size" "$variant" "$seconds" "$(awk -v k="$kilobytes" 'BEGIN { print k / 1000 }')" "$image_mb"
  done
done
