#!/usr/bin/env bash
# Writes the camera seeds of ToolReaderFuzzer (run from anywhere): small
# pictures carrying the EXIF (with maker notes), XMP and IPTC of real camera
# files, in every format the tool reads metadata from, each behind the byte
# that chooses the image reader (0).
#
# The camera files come from Debian's golang-github-rwcarlsen-goexif-dev
# (the goexif library's test samples, BSD-2-Clause, "Copyright (c) 2012,
# Robert Carlsen & Contributors"; see its /usr/share/doc/.../copyright). A
# camera file's metadata is moved onto an 8 by 6 picture with exiv2, so that
# every seed stays a few kilobytes. Some seeds also get the test ICC profile
# of tests/fixtures/icc. Needs exiv2, ImageMagick's convert and a built tool
# (build/native/corvelle) for the PNG, TIFF and WebP forms the tool writes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
samples=/usr/share/gocode/src/github.com/rwcarlsen/goexif/exif
out="$root/fuzz/corpus/ToolReaderFuzzer"
tool="$root/build/native/corvelle"
profile="$root/tests/fixtures/icc/wide-gamut-rgb.icc"
[ -d "$samples" ] || { echo "install golang-github-rwcarlsen-goexif-dev first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# seed NAME FILE: FILE behind the choosing byte.
seed() {
  { printf '\0'; cat "$2"; } >"$out/$1"
}

# transplant SOURCE NAME [icc]: SOURCE's metadata segments on an 8 by 6
# JPEG named NAME.jpg in the work folder, and as NAME.exv for exiv2 -i.
transplant() {
  local source="$1" name="$2"
  convert -size 8x6 gradient:orange-navy -quality 80 "$work/tiny.jpg"
  python3 - "$source" "$work/tiny.jpg" "$work/$name.jpg" <<'SPLICE'
import sys
source, tiny, target = (open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read(), sys.argv[3])
segments, at = [], 2
while at + 4 <= len(source) and source[at] == 0xFF and source[at + 1] not in (0xDA, 0xD9):
    end = at + 2 + int.from_bytes(source[at + 2:at + 4], 'big')
    if source[at + 1] in (0xE1, 0xED) and end <= len(source):
        segments.append(source[at:end])
    at = end
jfif_end = 4 + int.from_bytes(tiny[4:6], 'big')  # SOI, then APP0
open(target, 'wb').write(tiny[:jfif_end] + b''.join(segments) + tiny[jfif_end:])
SPLICE
  (cd "$work" && exiv2 -q -ea "$name.jpg")
  if [ "${3:-}" = icc ]; then
    cp "$profile" "$work/$name.icc"
    (cd "$work" && exiv2 -q -iC "$name.jpg")
  fi
}

transplant "$samples/sample1.jpg" camera-nikon-d2h icc                    # Nikon maker note, IPTC, XMP
transplant "$samples/samples/has-lens-info.jpg" camera-iphone4s-turned    # Apple maker note, orientation 6
transplant "$samples/samples/geodegrees_as_string.jpg" camera-htc-gps     # GPS position
transplant "$samples/samples/2012-12-21-11-15-19-sep-IMG_0001.jpg" camera-canon-t4i icc  # Canon maker note
transplant "$samples/samples/2006-12-10-23-58-20-sep-2006-12-10-23-58-20a.jpg" camera-canon-a80
for name in camera-nikon-d2h camera-iphone4s-turned camera-htc-gps camera-canon-t4i camera-canon-a80; do
  seed "$name.jpg" "$work/$name.jpg"
done

# The eight orientations, as the samples hold them (80 by 40 pictures).
for n in 1 2 3 4 5 6 7 8; do
  seed "orientation-$n.jpg" "$samples/samples/f$n-exif.jpg"
done

# The forms the tool writes (PNG eXIf, iTXt, zTXt and iCCP; TIFF with an
# EXIF directory and XMP, IPTC and ICC tags; WebP ICCP, EXIF and XMP chunks).
for name in camera-nikon-d2h camera-canon-t4i; do
  for extension in png tif webp; do
    "$tool" apply --quiet --selection 0,0,4,4 "$work/$name.jpg" "$work/$name.$extension"
    seed "$name.$extension" "$work/$name.$extension"
  done
done

# The forms Exiv2 and ImageMagick write: EXIF as a PNG raw-profile zTXt, a
# TIFF of ImageMagick's with the camera's EXIF added (orientation 6 kept).
convert -size 8x6 gradient:orange-navy "$work/raw-profile.png"
cp "$work/camera-iphone4s-turned.exv" "$work/raw-profile.exv"
(cd "$work" && exiv2 -q -ia raw-profile.png)
seed camera-iphone4s-raw-profile.png "$work/raw-profile.png"
convert -size 8x6 gradient:orange-navy -compress lzw "$work/turned.tif"
cp "$work/camera-iphone4s-turned.exv" "$work/turned.exv"
(cd "$work" && exiv2 -q -ie turned.tif)
seed camera-iphone4s-turned.tif "$work/turned.tif"
ls -l "$out"/camera-* "$out"/orientation-*
