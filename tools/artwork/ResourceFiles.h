// The byte formats the artwork is shipped in: packed DIBs (a BMP file without
// its 14-byte file header), BMP files, and icon and cursor files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

using Bytes = std::vector<std::uint8_t>;

// An 8-bit, uncompressed, bottom-up DIB with the identity gray table of 256
// entries, from `pixels` given top row first.
Bytes GrayDib(int width, int height, const Bytes& pixels);

// A 24-bit, uncompressed, bottom-up DIB of an opaque cairo image.
Bytes ColorDib(cairo_surface_t* image);

// A BMP file: the 14-byte file header, then the packed DIB.
Bytes BmpFile(const Bytes& dib);

// One image of an icon or cursor file, from a cairo ARGB32 surface.
struct IconImage {
    cairo_surface_t* image;  // borrowed
    int hotX = 0;            // cursors only
    int hotY = 0;
};
enum class IconKind { Icon = 1, Cursor = 2 };
// A .ico or .cur file of 32-bit images with alpha and an AND mask each.
Bytes IconFile(IconKind kind, const std::vector<IconImage>& images);

// Writes the file only when its contents differ, so that builds which read it
// are not redone for nothing. False when the file cannot be written.
bool WriteIfChanged(const std::string& path, const Bytes& bytes);
bool WriteIfChanged(const std::string& path, const std::string& text);

}  // namespace artwork
