#!/usr/bin/env bash
# Builds the tool and both plug-ins, paints each sample photograph with
# Standard Styles/Default and one style of every other style folder, lays the
# paintings out on a contact sheet, and puts the plug-ins and the factory
# styles beside them, ready to install (what `make demo` runs):
#
#   out/paintings/<Folder> - <Name>/<photo>.png   one folder per style
#   out/contact-sheet.png                          every painting, a row per photo
#   out/plug-ins/, out/styles/                     what a host needs
#
# The terminal shows a line per step and the tool's progress bar while it
# paints; what the builds print goes to build/demo-build.log, whose end is
# shown when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/native/corvelle
out=out
mkdir -p build
log=build/demo-build.log
: >"$log"

# Runs a step with its output to the log: one line on the terminal, with the
# time it took; on failure the log's end and where the whole log is.
step() {
  local what=$1 began
  shift
  began=$(date +%s)
  printf '%s ... ' "$what"
  echo "== $what" >>"$log"
  if "$@" >>"$log" 2>&1; then
    echo "done ($(( $(date +%s) - began ))s)"
  else
    echo "failed"
    echo "demo: $what failed; the end of its output:" >&2
    tail -n 40 "$log" >&2
    echo "demo: the whole output is in $PWD/$log" >&2
    exit 1
  fi
}

# The builds as make does them (the Makefile's targets; JOBS and BUILD_TYPE
# given to make reach them through MAKEFLAGS).
build() {
  make --no-print-directory "$1"
}
step "checking the packages the build needs" build setup
step "building the tool and the tests (build/native)" build native
step "building the 32-bit plug-in (build/win32)" build win32
step "building the 64-bit plug-in (build/win64)" build win64

rm -rf "$out"
mkdir -p "$out/plug-ins" "$out/paintings"
cp build/win32/Corvelle.8bf build/win64/Corvelle64.8bf "$out/plug-ins/"

library="$out/library"
step "installing the factory styles (out/styles)" tools/install-styles.sh "$library"
mkdir -p "$out/styles"
cp -r "$library/Quillon Folder/Corvelle/." "$out/styles/"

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

# The tool draws its progress bar on the terminal (and nothing when the
# output goes elsewhere); its messages stay on the terminal too.
photos=(samples/*.png)
count=0
for style in "${styles[@]}"; do
  count=$((count + 1))
  echo "painting ${#photos[@]} photographs with $style ($count of ${#styles[@]})"
  folder="$out/paintings/${style/\// - }"
  "$tool" apply --library "$library" --style "$style" --out-dir "$folder" "${photos[@]}"
done

# The contact sheet: a row per photograph, a column per style, each painting
# under its style's name (ImageMagick's montage, which make's setup installs).
tiles=()
for photo in "${photos[@]}"; do
  for style in "${styles[@]}"; do
    tiles+=(-label "$style" "$out/paintings/${style/\// - }/$(basename "$photo")")
  done
done
# PNG24: an 8-bit RGB file (the paintings are 8-bit; ImageMagick's Q16
# would write 16 bits a channel).
step "laying out the contact sheet" montage "${tiles[@]}" -tile "${#styles[@]}x" -geometry 240x180+6+6 \
  -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 11 \
  -background '#1d1f24' -fill '#e8e6e1' -depth 8 "PNG24:$out/contact-sheet.png"

echo
echo "Done. In $PWD/$out:"
echo "  paintings/          ${#styles[@]} styles x ${#photos[@]} photographs, a folder per style"
echo "  contact-sheet.png   all of them on one sheet, a row per photograph"
echo "  plug-ins/           Corvelle.8bf (32-bit hosts) and Corvelle64.8bf (64-bit hosts)"
echo "  styles/             the factory styles, for C:\\Windows\\Quillon Folder\\Corvelle"
echo "To install, see README.md (Installing the plug-in in a host). The build's output: $log"
