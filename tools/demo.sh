#!/usr/bin/env bash
# Paints each sample photograph with Standard Styles/Default and one style of
# every other style folder, lays the paintings out on a contact sheet, and
# puts the plug-ins and the factory styles beside them, ready to install:
#
#   out/paintings/<Folder> - <Name>/<photo>.png   one folder per style
#   out/contact-sheet.png                          every painting, a row per photo
#   out/plug-ins/, out/styles/                     what a host needs
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/native/corvelle
out=out
rm -rf "$out"
mkdir -p "$out/plug-ins" "$out/paintings"
cp build/win32/Corvelle.8bf build/win64/Corvelle64.8bf "$out/plug-ins/"

library="$out/library"
tools/install-styles.sh "$library"
mkdir -p "$out/styles"
cp -r "$library/Quillon Folder/Corvelle/." "$out/styles/"

# A style that shows its folder at its best; a folder not named here shows
# its first style.
declare -A favourite=(
  ["Standard Styles"]="Default"
  ["Abstract"]="Confetti"
  ["Expressionist"]="Swirling Night"
  ["Gradients and Fields"]="Radial Focus"
  ["Impressionist"]="Water Lilies"
  ["Light and Glow"]="Aurora"
  ["Painterly"]="Flowing Landscape"
  ["Sketch and Ink"]="Charcoal"
  ["Textures"]="Stained Glass"
)
mapfile -t all < <("$tool" styles --library "$library" 2>/dev/null)
styles=("Standard Styles/Default")
for style in "${all[@]}"; do
  folder=${style%%/*}
  [ "$folder" = "Standard Styles" ] && continue
  case " ${styles[*]} " in *" $folder/"*) continue ;; esac
  wanted="$folder/${favourite[$folder]:-}"
  if printf '%s\n' "${all[@]}" | grep -qxF "$wanted"; then styles+=("$wanted"); else styles+=("$style"); fi
done

photos=(samples/*.png)
for style in "${styles[@]}"; do
  folder="$out/paintings/${style/\// - }"
  "$tool" apply --quiet --library "$library" --style "$style" --out-dir "$folder" "${photos[@]}"
  echo "painted ${#photos[@]} photographs with $style"
done

# The contact sheet: a row per photograph, a column per style, each painting
# under its style's name (ImageMagick's montage, which make's setup installs).
tiles=()
for photo in "${photos[@]}"; do
  for style in "${styles[@]}"; do
    tiles+=(-label "$style" "$out/paintings/${style/\// - }/$(basename "$photo")")
  done
done
montage "${tiles[@]}" -tile "${#styles[@]}x" -geometry 240x180+6+6 \
  -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 11 \
  -background '#1d1f24' -fill '#e8e6e1' "$out/contact-sheet.png"

echo
echo "Paintings are in $out/paintings, all of them on $out/contact-sheet.png;"
echo "the plug-ins are in $out/plug-ins and the factory styles in $out/styles."
echo "To install, see README.md (Installing the plug-in in a host)."
