#!/usr/bin/env bash
# Draws the picture sheet of the 45 built-in brushes that the user guide
# shows (docs/images/brushes.png): each brush as the build draws it, white
# where it paints, under the name --brush takes, in the order corvelle
# brushes lists them.
#
#   docs/update-brush-sheet.sh [TOOL [ARTWORK_DIR]]
#
# TOOL defaults to build/native/corvelle, ARTWORK_DIR to the pictures the
# native build drew (build/native/gen/artwork, with its manifest.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${1:-build/native/corvelle}"
artwork="${2:-build/native/gen/artwork}"

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf  # Debian's fonts-dejavu-core
tiles=()
while IFS= read -r name; do
  file=$(awk -F'\t' -v name="$name" '$1 == "brush" && $4 == name { print $3 }' "$artwork/manifest.txt")
  [ -n "$file" ] || { echo "update-brush-sheet: no picture of the brush \"$name\"" >&2; exit 1; }
  tiles+=(-label "$name" "$artwork/$file")
done < <("$tool" brushes)

montage "${tiles[@]}" -tile 9x -geometry 96x96+30+6 -font "$font" -pointsize 10 -background '#202020' -fill '#e8e8e8' \
  -colorspace Gray -depth 8 -strip -define png:exclude-chunks=date,time docs/images/brushes.png
echo "docs/images/brushes.png: $(( ${#tiles[@]} / 3 )) brushes"
