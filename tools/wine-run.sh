#!/usr/bin/env bash
# Runs a Windows test program under Wine inside a virtual X display.
# The prefix is created on first use; one prefix runs 32- and 64-bit programs.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must be set}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
mkdir -p "$(dirname "$WINEPREFIX")"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # Serialise the first start: parallel tests would each try to create it.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  flock -u 9
fi
# Xvfb has no window manager: with managed windows Wine waits two seconds
# each time a visible top-level window goes away. Unmanaged windows do not.
if [ ! -f "$WINEPREFIX/.corvelle-unmanaged" ]; then
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.corvelle-unmanaged" ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    wineserver -w || true
    touch "$WINEPREFIX/.corvelle-unmanaged"
  fi
  flock -u 9
fi
# A program that crashes must end with a failure at once: Wine's crash
# dialog would wait on the bare X server until the test's timeout, and the
# program's exit status after that is no failure.
if [ ! -f "$WINEPREFIX/.corvelle-no-crash-dialog" ]; then
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.corvelle-no-crash-dialog" ]; then
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    wineserver -w || true
    touch "$WINEPREFIX/.corvelle-no-crash-dialog"
  fi
  flock -u 9
fi
# Wine draws the caption buttons with the Marlett font; without it in the
# prefix they show as letters in the screenshots.
marlett=/usr/share/wine/fonts/marlett.ttf
if [ -f "$marlett" ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/.marlett.$$" &&
    mv "$WINEPREFIX/drive_c/windows/Fonts/.marlett.$$" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
fi
# The factory styles, where the tests expect the plug-in to find them. Files
# already there are kept.
# Test programs start in parallel: one installs while the others wait.
if [ -n "${CORVELLE_STYLES_DIR:-}" ] && [ -d "$CORVELLE_STYLES_DIR" ]; then
  exec 9>"$WINEPREFIX.lock"
  flock 9
  "$(dirname "$0")/install-styles.sh" "$WINEPREFIX/drive_c/windows" "$CORVELLE_STYLES_DIR" >/dev/null
  flock -u 9
fi
program="$1"
shift
cd "$(dirname "$program")"
exec xvfb-run -a -s "-screen 0 1280x1024x24" wine "$(basename "$program")" "$@"
