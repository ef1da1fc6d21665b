#!/usr/bin/env bash
# Lays out the release from the build products (make dist builds them first):
#
#   dist/corvelle-<version>/
#     Corvelle-<version>-Setup.exe   the Windows installer
#     plug-ins/                      Corvelle.8bf and Corvelle64.8bf
#     styles/                        the factory styles, one folder per style folder
#     bin/corvelle                   the Linux tool
#     README.md                      the release's README (tools/release-README.md)
#     docs/                          the user guide and the style gallery
#   dist/corvelle-<version>.tar.gz   and .zip when zip is installed
#
# The plug-ins and the tool are copied without their debugging information.
# The archives hold the files in name order with fixed owners and times, so the
# same build always gives the same archive.
set -euo pipefail
cd "$(dirname "$0")/.."
native=build/native
win32=build/win32
win64=build/win64

version=$(sed -n 's/.*Version \([0-9][0-9.]*\).*/\1/p' resources/strings.txt | head -n 1)
[ -n "$version" ] || { echo "dist: no version in resources/strings.txt" >&2; exit 1; }
for product in "$native/corvelle" "$win32/Corvelle.8bf" "$win64/Corvelle64.8bf" "$native/gen/styles"; do
  [ -e "$product" ] || { echo "dist: $product is missing (make dist builds it)" >&2; exit 1; }
done

name="corvelle-$version"
release="dist/$name"
rm -rf "$release" "dist/$name.tar.gz" "dist/$name.zip"
mkdir -p "$release/plug-ins" "$release/bin" "$release/styles"

installer/strip-plugin.sh "$win32/Corvelle.8bf" "$release/plug-ins/Corvelle.8bf"
installer/strip-plugin.sh "$win64/Corvelle64.8bf" "$release/plug-ins/Corvelle64.8bf"
installer/build-installer.sh "$release/Corvelle-$version-Setup.exe" \
  "$win32/Corvelle.8bf" "$win64/Corvelle64.8bf" "$native/gen/styles" "$native/gen/artwork" >/dev/null
strip --strip-debug -o "$release/bin/corvelle" "$native/corvelle"
cp -r "$native/gen/styles/." "$release/styles/"
cp tools/release-README.md "$release/README.md"
cp -r docs "$release/docs"
rm -f "$release/docs/"*.sh   # the guide's own upkeep, not for users

# The time of the last commit, or of the build when there is no history.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" \
  -C dist -cf - "$name" | gzip -n -9 >"dist/$name.tar.gz"
archives="dist/$name.tar.gz"
if command -v zip >/dev/null; then
  find "$release" -exec touch -h -d "@$stamp" {} +
  (cd dist && find "$name" -print | LC_ALL=C sort | zip -q -X -@ "$name.zip")
  archives="$archives and dist/$name.zip"
fi
echo "dist: $release ($(du -sh "$release" | cut -f1)), $archives"
