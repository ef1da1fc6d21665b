// Small pictures of every kind the tool must read, written with libpng and
// libjpeg directly (and BMP byte by byte), and PNG files read back, so that
// a test can make the file it needs in a line and check what the tool wrote.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// 8-bit samples, rows without padding.
struct RawPicture {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3 RGB, 4 RGBA
    std::vector<std::uint8_t> samples;
    const std::uint8_t* At(int x, int y) const { return &samples[(static_cast<std::size_t>(y) * width + x) * channels]; }
};

// The value of sample `channel` of pixel (x, y), in the file's bit depth.
using SampleFunction = std::function<unsigned(int x, int y, int channel)>;

// PNG of a colour type of libpng (PNG_COLOR_TYPE_*), 8 or 16 bits.
struct PngKind {
    int colorType;
    int bitDepth;
    bool interlaced;
};
void WritePngFile(const std::string& path, int width, int height, PngKind kind, const SampleFunction& sample);

// A palette PNG with transparency for some entries (tRNS): each entry is
// red, green, blue, alpha; `index` gives each pixel's entry.
void WritePalettePngFile(const std::string& path, int width, int height, const std::vector<std::uint32_t>& rgbaEntries,
                         const std::function<int(int, int)>& index);

// The pixels of a PNG file as RGB, or RGBA when it has transparency.
RawPicture ReadPngFile(const std::string& path);

// JPEG at quality 100 of `components` input channels (1 grey, 3 RGB, 4
// CMYK) stored as `storedSpace` (a J_COLOR_SPACE: JCS_GRAYSCALE,
// JCS_YCbCr, JCS_CMYK or JCS_YCCK), with an Adobe APP14 segment or not.
void WriteJpegFile(const std::string& path, int width, int height, int components, int storedSpace,
                   bool adobeMarker, const SampleFunction& sample);

// An uncompressed BMP file: 24 bits, 32 bits with bit fields (red, green,
// blue masks 0xFF0000, 0xFF00, 0xFF), 16 bits (5-5-5) or 8 bits with a grey
// palette (sample gives the index). `sample` gives red, green and blue.
void WriteBmpFile(const std::string& path, int width, int height, int bits, bool topDown, const SampleFunction& sample);
