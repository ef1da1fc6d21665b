// TIFF and WebP pictures for the tool's tests, written with libtiff and
// libwebp directly, and the tool's TIFF and WebP outputs read back.
#pragma once

#include "TestPictures.h"

#include <string>
#include <vector>

// A TIFF layout: `samples` of `bits` each a pixel, in a photometric
// interpretation of libtiff (PHOTOMETRIC_*), with an extra sample of the
// kind given (EXTRASAMPLE_*, or -1 for none) when samples passes the
// colour's, compressed as given (COMPRESSION_*), in strips or tiles, pixels
// together or in separate planes.
struct TiffKind {
    int bits = 8;
    int samples = 3;
    int photometric = 2;  // PHOTOMETRIC_RGB
    int extraSample = -1;
    int compression = 1;  // COMPRESSION_NONE
    bool tiled = false;
    bool separatePlanes = false;
};

// A TIFF of `pages` pages; sample(x, y, c) gives the first page's samples
// in the file's depth, and later pages have each sample inverted. For
// EXTRASAMPLE_ASSOCALPHA the colour samples given are straight, and are
// premultiplied on the way. PHOTOMETRIC_PALETTE takes the index as sample 0
// and an 8-bit grey ramp as palette.
void WriteTiffFile(const std::string& path, int width, int height, const TiffKind& kind, const SampleFunction& sample,
                   int pages = 1);

// The pixels of an 8-bit RGB or RGBA TIFF (as the tool writes them).
RawPicture ReadTiffFile(const std::string& path);

// A WebP of RGB, or RGBA when `alpha`; lossless, or lossy at `quality`.
// sample(x, y, c) gives 8-bit red, green, blue and alpha.
void WriteWebpFile(const std::string& path, int width, int height, bool alpha, bool lossless, int quality,
                   const SampleFunction& sample);

// An animated lossless WebP of `frames` frames: frame f has the colour
// `colors[f]` (0xRRGGBB) all over.
void WriteAnimatedWebpFile(const std::string& path, int width, int height, const std::vector<std::uint32_t>& colors);

// The pixels of a WebP file as RGB, or RGBA when it has transparency.
RawPicture ReadWebpFile(const std::string& path);
