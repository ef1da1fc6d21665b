#!/usr/bin/env bash
# Copies the screenshots the user guide shows from the Windows tests into
# docs/images/, so that the guide stays self-contained:
#
#   docs/update-screenshots.sh [ARTIFACTS_DIR]
#
# ARTIFACTS_DIR defaults to build/artifacts, where the Windows test program
# saves a picture of every window it opens (make test-windows runs it). The
# pictures are recompressed without loss and stripped of their time stamps, so
# an unchanged window gives an unchanged file.
set -euo pipefail
cd "$(dirname "$0")/.."
artifacts="${1:-build/artifacts}"
images=docs/images

# The pictures the guide uses, by the names the tests give them.
shots=(
  editor-astronaut-host-after # the editor over the host's window
  editor-chelsea-after        # the main window after Preview
  editor-coffee-before        # the main window before Preview
  editor-toggles              # Whole image off, Auto preview and Jitter Frames on
  large-preview               # the Large Preview at actual size
  large-preview-fitted        # the Large Preview fitted to its window
  panel-coverage
  panel-color
  panel-angle
  panel-size
  panel-opacity
  panel-center-point
  panel-angle-edges           # the Angle panel in Image Edges
  panel-mode-menu             # the open mode menu, one row framed
  dialog-120-save-style
  dialog-126-replace-style
  dialog-124-brush
)

missing=0
for shot in "${shots[@]}"; do
  if [ ! -f "$artifacts/$shot.png" ]; then
    echo "update-screenshots: $artifacts/$shot.png is missing (run the Windows tests: make test-windows)" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ] || exit 1

mkdir -p "$images"
for shot in "${shots[@]}"; do
  convert "$artifacts/$shot.png" -strip -define png:compression-level=9 \
    -define png:exclude-chunks=date,time "$images/$shot.png"
done
echo "update-screenshots: ${#shots[@]} pictures in $images"
