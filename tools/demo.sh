#!/usr/bin/env bash
# Paints the sample photographs with several factory styles into out/ and puts
# the plug-ins and the factory styles beside them, ready to install.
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

styles=()
while IFS= read -r style; do styles+=("$style"); done < <("$tool" styles --library "$library" | head -n 8)
for photo in samples/*.png; do
  name=$(basename "$photo" .png)
  for style in "${styles[@]}"; do
    file="$out/paintings/${name} - ${style//\//, }.png"
    "$tool" apply --quiet --library "$library" --style "$style" "$photo" "$file"
    echo "painted $file"
  done
done
echo
echo "Paintings are in $out/paintings; the plug-ins in $out/plug-ins; the factory styles in $out/styles."
echo "To install, see README.md (Installing the plug-in in a host)."
