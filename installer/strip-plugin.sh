#!/usr/bin/env bash
# Copies a plug-in module without its debugging information:
#
#   installer/strip-plugin.sh IN.8bf OUT.8bf
#
# The copy keeps the module's link time in its header, so the same build
# always gives the same bytes (the installer test compares them); the file
# takes the link time as its time too, so that an installer built from it
# is the same each time.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 IN.8bf OUT.8bf" >&2
  exit 2
fi
kPeHeaderOffsetAt=60   # e_lfanew: where the PE header starts
kTimeStampInHeader=8   # after the signature, machine and section count

# Little-endian 32-bit value at a byte offset of a file.
read_u32() {
  od -An -t u4 --endian=little -j "$2" -N 4 "$1" | tr -d ' '
}

header=$(read_u32 "$1" $kPeHeaderOffsetAt)
case "$(od -An -t x1 -j "$header" -N 6 "$1" | tr -d ' ')" in
  504500004c01) strip=i686-w64-mingw32-strip ;;     # "PE\0\0", i386
  504500006486) strip=x86_64-w64-mingw32-strip ;;   # "PE\0\0", x86-64
  *) echo "strip-plugin: $1 is not a 32- or 64-bit Windows module" >&2; exit 1 ;;
esac
stamp=$(read_u32 "$1" $((header + kTimeStampInHeader)))
SOURCE_DATE_EPOCH=$stamp "$strip" --strip-debug -o "$2" "$1"
touch -d "@$stamp" "$2"
