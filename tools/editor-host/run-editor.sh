#!/usr/bin/env bash
# Opens a picture in EditorHost under Wine on this display and runs Corvelle
# with its editor; the result is saved next to the picture as
# <name>-corvelle.png. Called by `make editor IMAGE=photo.jpg`.
#
# The Wine prefix is $WINEPREFIX (default ~/.wine); the factory styles are
# installed into its Windows directory first (styles already there are kept).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
image="${1:-}"
if [ -z "$image" ]; then
  echo "usage: make editor IMAGE=photo.jpg" >&2
  exit 2
fi
if [ ! -f "$image" ]; then
  echo "editor: no such picture: $image" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "editor: no display (DISPLAY is not set); run it from a desktop session" >&2
  exit 1
fi
host="$root/build/win32/EditorHost.exe"
if [ ! -f "$host" ]; then
  echo "editor: $host is missing (make win32 builds it)" >&2
  exit 1
fi
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "editor: creating the Wine prefix $WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi
"$root/tools/install-styles.sh" "$WINEPREFIX/drive_c/windows" "$root/build/native/gen/styles"
picture="$(cd "$(dirname "$image")" && pwd)/$(basename "$image")"
stem="${picture%.*}"
echo "editor: opening $picture (the result goes to ${stem}-corvelle.png)"
cd "$(dirname "$host")"
exec wine "$host" "$(winepath -w "$picture")"
