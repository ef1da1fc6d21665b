#!/usr/bin/env bash
# Builds the Windows installer and runs it silently under Wine in a throwaway
# prefix, then uninstalls it, checking after each step that exactly the
# expected files are there:
#
#   tests/installer/InstallerTest.sh CORVELLE_8BF CORVELLE64_8BF STYLES_DIR ARTWORK_DIR WORK_DIR
#
# Before the install the user already has a style saved under a factory name;
# between install and uninstall the user saves a style of their own, saves
# over a factory style and the editor writes Corvelle.cfg. The installer must
# overwrite none of these and the uninstaller must remove none of them, while
# removing every other file it installed and every folder it left empty.
# Exits 77 (skipped) when the plug-ins have not been built.
set -euo pipefail

if [ $# -ne 5 ]; then
  echo "usage: $0 CORVELLE_8BF CORVELLE64_8BF STYLES_DIR ARTWORK_DIR WORK_DIR" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
plugin32="$1"
plugin64="$2"
styles="$(realpath "$3")"
artwork="$4"
work="$(realpath -m "$5")"
kSkipped=77
kStepTimeout=300

for plugin in "$plugin32" "$plugin64"; do
  if [ ! -f "$plugin" ]; then
    echo "installer test: skipped, $plugin has not been built (make win32 win64)"
    exit $kSkipped
  fi
done

export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$work"
mkdir -p "$work"
# The prefix is large: it goes when the test ends, whatever the outcome.
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Every file below a folder, relative to it, one a line, sorted.
list_files() {
  if [ -d "$1" ]; then (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); fi
}

expect_listing() {
  local what="$1" folder="$2" expected="$3"
  local actual
  actual=$(list_files "$folder")
  if [ "$actual" != "$expected" ]; then
    fail "$what: the files differ from the expected ones (< expected, > found)"
    diff <(echo "$expected") <(echo "$actual") >&2 || true
  fi
}

expect_same() {
  cmp -s "$1" "$2" || fail "$1 does not hold the content of $2"
}

# Runs a Windows program silently in the prefix and waits for every process it
# started (the uninstaller runs on from a copy of itself in the temp folder).
run_windows() {
  timeout "$kStepTimeout" xvfb-run -a sh -c 'wine "$@"; wineserver -w' wine "$@"
}

registry_has_uninstall_entry() {
  grep -q 'CurrentVersion\\\\Uninstall\\\\Corvelle\]' "$WINEPREFIX/system.reg"
}

echo "== building the installer"
installer="$work/Corvelle-Setup.exe"
"$root/installer/build-installer.sh" "$installer" "$plugin32" "$plugin64" "$styles" "$artwork" >/dev/null

echo "== creating the prefix"
timeout "$kStepTimeout" wineboot --init >/dev/null 2>&1 || true
timeout "$kStepTimeout" wineserver -w
windows="$WINEPREFIX/drive_c/windows"
library="$windows/Quillon Folder/Corvelle"
plugins_unix="$WINEPREFIX/drive_c/Host Editor/Plug-ins"
plugins_windows='C:\Host Editor\Plug-ins'

# The user's own file under a factory name, there before the install.
mkdir -p "$library/Standard Styles"
head -c 2504 /dev/zero | tr '\0' 'U' >"$work/user-default"
cp "$work/user-default" "$library/Standard Styles/Default"

echo "== installing silently into $plugins_windows"
# The folder goes unquoted at the end of the command line, as a user types it
# in a command prompt, so the installer runs through cmd.
cp "$installer" "$WINEPREFIX/drive_c/Corvelle-Setup.exe"
run_windows cmd /c "C:\Corvelle-Setup.exe /S /D=$plugins_windows"

"$root/installer/strip-plugin.sh" "$plugin32" "$work/expected32.8bf"
"$root/installer/strip-plugin.sh" "$plugin64" "$work/expected64.8bf"
expect_listing "the plug-ins folder after installing" "$plugins_unix" \
  "$(printf '%s\n' Corvelle.8bf Corvelle64.8bf 'Uninstall Corvelle.exe')"
expect_same "$plugins_unix/Corvelle.8bf" "$work/expected32.8bf"
expect_same "$plugins_unix/Corvelle64.8bf" "$work/expected64.8bf"

expect_listing "the plug-in folder after installing" "$library" "$(list_files "$styles")"
while IFS= read -r style; do
  [ "$style" = "Standard Styles/Default" ] && continue
  expect_same "$library/$style" "$styles/$style"
done < <(list_files "$styles")
expect_same "$library/Standard Styles/Default" "$work/user-default"
registry_has_uninstall_entry || fail "no Add/Remove Programs entry after installing"

echo "== saving the user's styles"
kept=("Standard Styles/Default")
mkdir -p "$library/My Styles"
head -c 2504 /dev/zero | tr '\0' 'M' >"$library/My Styles/Sunday"
head -c 2504 /dev/zero | tr '\0' 'V' >"$library/Abstract/My Variation"
head -c 2504 /dev/zero | tr '\0' 'H' >"$library/Impressionist/Haystacks"
head -c 96 /dev/zero | tr '\0' 'C' >"$library/Corvelle.cfg"
kept+=("My Styles/Sunday" "Abstract/My Variation" "Impressionist/Haystacks" "Corvelle.cfg")
mkdir -p "$work/kept"
for file in "${kept[@]}"; do
  mkdir -p "$work/kept/$(dirname "$file")"
  cp "$library/$file" "$work/kept/$file"
done

echo "== uninstalling silently"
run_windows "$plugins_windows\\Uninstall Corvelle.exe" /S

[ -e "$plugins_unix" ] && fail "the plug-ins folder is still there: $(list_files "$plugins_unix" | tr '\n' ' ')"
expect_listing "the plug-in folder after uninstalling" "$library" "$(list_files "$work/kept")"
for file in "${kept[@]}"; do
  expect_same "$library/$file" "$work/kept/$file"
done
leftover=$(cd "$library" && find . -mindepth 1 -type d -empty)
[ -z "$leftover" ] || fail "empty style folders left behind: $leftover"
registry_has_uninstall_entry && fail "the Add/Remove Programs entry is still there"

if [ "$failures" -ne 0 ]; then
  echo "installer test: $failures check(s) failed" >&2
  exit 1
fi
echo "installer test: passed"
