#!/usr/bin/env bash
# Installs the factory styles into a plug-in folder:
#
#   tools/install-styles.sh DEST_WINDOWS_DIR [STYLES_DIR]
#
# copies every style folder of STYLES_DIR (default: the native build's
# build/native/gen/styles) into DEST_WINDOWS_DIR/Quillon Folder/Corvelle/.
# DEST_WINDOWS_DIR is the Windows directory the plug-in looks under: the
# native tool's data directory, or $WINEPREFIX/drive_c/windows under Wine.
# Files already there are never overwritten, so styles the user changed or
# saved under a factory name stay as they are.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 DEST_WINDOWS_DIR [STYLES_DIR]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
styles="${2:-$root/build/native/gen/styles}"

if [ ! -d "$styles" ]; then
  echo "install-styles: no generated styles in $styles (build natively first)" >&2
  exit 1
fi
mkdir -p "$1/Quillon Folder/Corvelle"
dest="$(cd "$1/Quillon Folder/Corvelle" && pwd)"
cd "$styles"
find . -mindepth 1 -type d -print0 | while IFS= read -r -d '' folder; do
  mkdir -p "$dest/$folder"
done
find . -type f -print0 | while IFS= read -r -d '' file; do
  [ -e "$dest/$file" ] || cp "$file" "$dest/$file"
done
