// Packed DIBs read from BMP files and bitmap resources, and written to BMP
// files; the rule by which a BMP file is accepted as a brush.
//
// A BMP file is a 14-byte file header ("BM", file size, two reserved words,
// offset of the pixels) followed by a packed DIB. Everything read here is
// untrusted: the readers go through a bounded reader, check every size
// product against limits (kMaxDibSide, kMaxDibImageBytes) before allocating,
// and fail on a short read, so no file can make them read or write outside a
// buffer or allocate without bound.
#pragma once

#include "bitmaps/dib/ByteReader.h"
#include "bitmaps/dib/DibUtilities.h"

#include <string>

constexpr std::uint16_t kBmpFileType = 0x4D42;  // "BM"
constexpr std::uint32_t kBmpFileHeaderBytes = 14;

// How large a picture the readers accept from outside: the plug-in's own
// limits (a brush file, a bitmap resource), or wider ones for a caller that
// checks the picture's size against its own memory.
struct DibFileLimits {
    std::int32_t side;       // largest width and height
    std::int64_t imageBytes; // largest pixel data
};
constexpr DibFileLimits kPluginDibLimits{kMaxDibSide, kMaxDibImageBytes};

// Reads a header and colour table from `reader`'s position p: an optional
// file header (when the first word is not "BM" the bytes are taken as the DIB
// header itself), then a 40-byte header, a later header of 52, 56, 108 or 124
// bytes (its first 40 bytes kept) or a 12-byte core header (converted to 40
// bytes, its 3-byte colour entries spread to 4), then the colour table.
// Zero biSizeImage and biClrUsed are filled with their derived values. The
// result holds the header and colour table only; the reader is left at the
// pixels (p + the file header's pixel offset, or right after the colour
// table). Null for a short or unreadable header, or one out of range (of
// `limits`).
DibBlock ReadDibFile(ByteReader& reader, const DibFileLimits& limits = kPluginDibLimits);

// A complete packed DIB (header, colour table, pixels) from `reader`; null
// when ReadDibFile fails, the pixels are short or memory runs out.
DibBlock ReadPackedDib(ByteReader& reader);

// The brush-file rule: one plane, 8 bits, uncompressed, 256 or 0 colours.
bool IsBrushFileHeader(const BitmapInfoHeader& header);

// ReadPackedDib for a brush: sets `rejected` (and returns null) when the
// header is read but breaks the brush-file rule, tested before the size
// limits so that any picture that is no brush is told as such.
DibBlock ReadBrushDib(ByteReader& reader, bool& rejected);

// The brush file at `path` as a packed DIB. Null with `rejected` clear when
// the file cannot be opened or read; null with `rejected` set when it is read
// but is not an acceptable brush file.
DibBlock LoadBrushFile(const std::string& path, bool& rejected);

// The bitmap resource `id` of the module as a packed DIB (resources carry no
// file header; a core header is converted); null when there is none or it is
// unreadable. `instance` names the module; the platform seam reaches it.
DibBlock LoadDibResource(void* instance, int id);

// Writes the block as a BMP file (a zero biSizeImage is filled in first).
// False when the file cannot be created or written, or the block does not
// hold the bytes its header describes.
bool WriteBmpFile(const std::string& path, DibBlock block);
