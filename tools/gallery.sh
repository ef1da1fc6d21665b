#!/usr/bin/env bash
# Paints the style gallery kept in the repository: every factory style applied
# to a sample photograph, into docs/gallery/ (one PNG per style, the tool's
# index.html and the photograph) and docs/gallery.md (the same as a Markdown
# page, style folder by style folder).
#
#   tools/gallery.sh [TOOL [STYLES_DIR]]
#
# TOOL defaults to build/native/corvelle, STYLES_DIR to the factory styles the
# native build generated. The photograph is scaled to kWidth pixels and the
# paintings are stored with a 256-colour palette, so that the repository stays
# small; the tool's own output is full colour.
set -euo pipefail
cd "$(dirname "$0")/.."
tool="$(realpath "${1:-build/native/corvelle}")"
styles="$(realpath "${2:-build/native/gen/styles}")"
photo=samples/coffee.png
photo_name=coffee.png
out=docs/gallery
page=docs/gallery.md
kWidth=480

mkdir -p build
work=$(mktemp -d build/gallery.XXXXXX)
trap 'rm -rf "$work"' EXIT

tools/install-styles.sh "$work/library" "$styles"
convert "$photo" -resize "${kWidth}x" -strip -define png:exclude-chunks=date,time "$work/$photo_name"
(cd "$work" && "$tool" render-all --quiet --library library "$photo_name" paintings >/dev/null)

rm -rf "$out"
mkdir -p "$out"
cp "$work/paintings/index.html" "$work/$photo_name" "$out/"
find "$work/paintings" -name '*.png' -print0 |
  xargs -0 -P "$(nproc)" -I{} sh -c \
    'convert "$1" +dither -colors 256 -strip -define png:exclude-chunks=date,time PNG8:"$2/$(basename "$1")"' \
    sh {} "$out"

# The painting of a style, as the tool names it: "Folder - Name.png", with the
# characters that file systems refuse as "_".
painting_for() {
  local name="${1//\//' - '}"
  name="${name//[\\:*?\"<>|]/_}"
  printf '%s.png' "$name"
}

url_escaped() {
  local text="$1" escaped="" i c
  for ((i = 0; i < ${#text}; i++)); do
    c="${text:i:1}"
    case "$c" in
      [A-Za-z0-9._~-]) escaped+="$c" ;;
      *) escaped+=$(printf '%%%02X' "'$c") ;;
    esac
  done
  printf '%s' "$escaped"
}

html_escaped() {
  local text="${1//&/&amp;}"
  text="${text//</&lt;}"
  text="${text//>/&gt;}"
  printf '%s' "${text//\"/&quot;}"
}

kColumns=3   # the tables below are written for three columns
# Ends a table row, with empty cells for the columns not used.
close_row() {
  [ "$column" -eq 0 ] && return
  while [ "$column" -lt $kColumns ]; do printf '| '; column=$((column + 1)); done
  echo "|"
  column=0
}

{
  echo "# Style gallery"
  echo
  echo "Every factory style, applied to the sample photograph below (\`samples/$photo_name\`, scaled to"
  echo "$kWidth pixels wide) with \`corvelle render-all\`. Styles are listed by style folder; in the"
  echo "editor's style menu and on the tool's command line a style is named \`Folder/Name\`, for example"
  echo "\`corvelle apply --style \"Standard Styles/Default\" in.png out.png\`."
  echo
  echo "Stroke sizes are in pixels, so on a larger image the same style paints finer in proportion."
  echo "The pictures here are stored with 256 colours to keep the repository small; the tool and the"
  echo "plug-ins paint in full colour. [gallery/index.html](gallery/index.html) shows the same paintings"
  echo "as one web page. \`make gallery\` paints them again (see [the user guide](user-guide.md#the-style-gallery))."
  echo
  echo "<img src=\"gallery/$photo_name\" width=\"320\" alt=\"the photograph\">"
  folder=""
  column=0
  while IFS= read -r style; do
    painting="$(painting_for "$style")"
    [ -f "$out/$painting" ] || { echo "gallery: no painting for $style" >&2; exit 1; }
    if [ "${style%%/*}" != "$folder" ]; then
      close_row
      folder="${style%%/*}"
      echo
      echo "## $folder"
      echo
      echo "| | | |"
      echo "|---|---|---|"
    fi
    name="${style#*/}"
    printf '| <img src="gallery/%s" width="240" alt="%s"><br>%s ' "$(url_escaped "$painting")" "$(html_escaped "$style")" "$(html_escaped "$name")"
    column=$((column + 1))
    [ "$column" -eq $kColumns ] && close_row
  done < <("$tool" styles --library "$work/library")
  close_row
} >"$page"

echo "gallery: $(find "$out" -name '*.png' | wc -l) pictures in $out ($(du -sh "$out" | cut -f1)), page $page"
