/*
 * Turns a sample function into small TIFF and WebP files and decodes such files back into a
 * RawPicture. A TIFF is built page by page: the tags are set, the page's samples are computed into
 * one interleaved buffer, and that buffer is cut into tiles or scanlines before the directory is
 * written. A WebP is encoded in memory from RGBA or ARGB pixels, and only the finished bytes go to
 * disk. Failures are reported through gtest, so these functions belong inside a running test.
 */
#include "TiffWebpPictures.h"

#include "ToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <tiffio.h>
#include <webp/decode.h>
#include <webp/encode.h>
#include <webp/mux.h>

namespace {

// TIFF wants tile sides that are multiples of 16, so this is the smallest tile possible.
constexpr int kTileSide = 16;
// A picture of 10 rows is stored in strips of 4, 4 and 2 rows, so a reader meets several strips
// and a short last one.
constexpr int kRowsPerStrip = 4;

// Grey and palette index both count as one channel; samples from this number on are extra ones,
// such as alpha.
int ColorChannels(const TiffKind& kind)
{
    return kind.photometric == PHOTOMETRIC_RGB ? 3 : 1;
}

// One page's samples, `kind.bits` each in the machine's byte order, as
// libtiff takes them.
std::vector<std::uint8_t> PageSamples(int width, int height, const TiffKind& kind, const SampleFunction& sample,
                                      int page)
{
    const int bytes = kind.bits / 8;
    const unsigned full = kind.bits == 16 ? 65535u : 255u;
    const int colors = ColorChannels(kind);
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * kind.samples * bytes);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < kind.samples; ++c) {
                unsigned value = sample(x, y, c);
                // Later pages hold the inverse, 8-bit 200 becoming 55, so a reader that takes the
                // wrong page gives other samples. The second and third pages are equal.
                if (page > 0)
                    value = full - value;
                // Adding half of `full` rounds to the nearest: 8-bit 200 under alpha 128 gives
                // (25600 + 127) / 255 = 100. At 16 bits the largest case, 65535 * 65535 + 32767,
                // still fits 32 unsigned bits.
                if (kind.extraSample == EXTRASAMPLE_ASSOCALPHA && c < colors)
                    value = (value * sample(x, y, colors) + full / 2) / full;
                std::uint8_t* at = &samples[((static_cast<std::size_t>(y) * width + x) * kind.samples + c) * bytes];
                if (bytes == 2) {
                    const auto sixteen = static_cast<std::uint16_t>(value);
                    std::memcpy(at, &sixteen, 2);
                } else {
                    *at = static_cast<std::uint8_t>(value);
                }
            }
    return samples;
}

// Sets the tags of the current directory, in an order that matters: depth and samples per pixel
// come before the colour map and the extra samples, which libtiff measures by them.
void SetTiffFields(TIFF* tiff, int width, int height, const TiffKind& kind, int page, int pages)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, kind.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.compression);
    // The predictor tag belongs to the codec, so libtiff knows it only once the compression has
    // been set.
    if (kind.compression == COMPRESSION_LZW || kind.compression == COMPRESSION_ADOBE_DEFLATE)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // EXTRASAMPLE_UNSPECIFIED is 0, a kind of its own, so only a negative value stands for no
    // extra sample.
    if (kind.extraSample >= 0) {
        const std::uint16_t extra[] = {static_cast<std::uint16_t>(kind.extraSample)};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (kind.photometric == PHOTOMETRIC_PALETTE) {
        std::vector<std::uint16_t> ramp(256);
        // Colour map entries are 16 bits wide; times 257 spreads 0 to 255 exactly over 0 to 65535.
        // The 256 entries match a depth of 8 bits.
        for (int i = 0; i < 256; ++i)
            ramp[i] = static_cast<std::uint16_t>(i * 257);
        TIFFSetField(tiff, TIFFTAG_COLORMAP, ramp.data(), ramp.data(), ramp.data());
    }
    if (kind.tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTileSide);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTileSide);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kRowsPerStrip);
    }
    // Page numbers count from zero: the second of three pages stores 1 and 3.
    if (pages > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, pages);
    }
}

// Copies whole pixels into each tile and passes plane 0, so it serves only layouts that keep a
// pixel's samples together.
void WriteTiles(TIFF* tiff, int width, int height, const TiffKind& kind, const std::vector<std::uint8_t>& samples)
{
    const std::size_t pixelBytes = static_cast<std::size_t>(kind.samples) * kind.bits / 8;
    std::vector<std::uint8_t> tile(kTileSide * kTileSide * pixelBytes);
    for (int top = 0; top < height; top += kTileSide)
        for (int left = 0; left < width; left += kTileSide) {
            // libtiff takes a full tile even at the edges. At width 20 the second tile has 4 real
            // columns; clearing keeps the tile before from showing in the other 12.
            std::fill(tile.begin(), tile.end(), 0);
            for (int y = top; y < std::min(height, top + kTileSide); ++y)
                for (int x = left; x < std::min(width, left + kTileSide); ++x)
                    std::memcpy(&tile[((y - top) * kTileSide + (x - left)) * pixelBytes],
                                &samples[(static_cast<std::size_t>(y) * width + x) * pixelBytes], pixelBytes);
            ASSERT_GE(TIFFWriteTile(tiff, tile.data(), left, top, 0, 0), 0);
        }
}

void WriteScanlines(TIFF* tiff, int width, int height, const TiffKind& kind, const std::vector<std::uint8_t>& samples)
{
    const int bytes = kind.bits / 8;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kind.samples * bytes;
    if (!kind.separatePlanes) {
        // libtiff takes a non-const row and may alter it while encoding. Each row is handed over
        // once and the page's samples are not read again.
        for (int y = 0; y < height; ++y)
            ASSERT_GE(TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(&samples[y * rowBytes]), y, 0), 0);
        return;
    }
    std::vector<std::uint8_t> plane(static_cast<std::size_t>(width) * bytes);
    // One plane is finished before the next begins, since compressed rows must reach a strip in
    // order. For 16-bit RGB, sample 1 of pixel 2 is taken from byte (2 * 3 + 1) * 2 = 14 of the
    // row.
    for (int s = 0; s < kind.samples; ++s)
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                std::memcpy(&plane[x * bytes], &samples[y * rowBytes + (x * kind.samples + s) * bytes], bytes);
            ASSERT_GE(TIFFWriteScanline(tiff, plane.data(), y, static_cast<std::uint16_t>(s)), 0);
        }
}

std::vector<std::uint8_t> EncodeWebp(int width, int height, const std::vector<std::uint8_t>& rgba, bool lossless,
                                     int quality)
{
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = lossless ? 1 : 0;
    // Keeps the colour under fully transparent pixels, which the encoder may otherwise change.
    config.exact = 1;
    config.quality = static_cast<float>(quality);
    WebPPicture picture;
    WebPPictureInit(&picture);
    // Must be set before the import, which then fills the ARGB buffer instead of converting to YUV
    // and losing exact colours.
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    WebPPictureImportRGBA(&picture, rgba.data(), width * 4);
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    EXPECT_TRUE(WebPEncode(&config, &picture)) << picture.error_code;
    std::vector<std::uint8_t> bytes(writer.mem, writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    WebPPictureFree(&picture);
    return bytes;
}

void WriteBytes(const std::string& path, const std::uint8_t* bytes, std::size_t size)
{
    WriteFile(path, std::string(reinterpret_cast<const char*>(bytes), size));
}

}  // namespace

void WriteTiffFile(const std::string& path, int width, int height, const TiffKind& kind, const SampleFunction& sample,
                   int pages)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tiff, nullptr) << path;
    for (int page = 0; page < pages; ++page) {
        // TIFFWriteDirectory ends a page and leaves an empty directory, so the tags are set anew
        // for each page.
        SetTiffFields(tiff, width, height, kind, page, pages);
        const std::vector<std::uint8_t> samples = PageSamples(width, height, kind, sample, page);
        if (kind.tiled)
            WriteTiles(tiff, width, height, kind, samples);
        else
            WriteScanlines(tiff, width, height, kind, samples);
        ASSERT_TRUE(TIFFWriteDirectory(tiff));
    }
    TIFFClose(tiff);
}

RawPicture ReadTiffFile(const std::string& path)
{
    RawPicture picture;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    EXPECT_NE(tiff, nullptr) << path;
    // ASSERT_ cannot be used in a function that returns a value; a file that does not open gives
    // an empty picture of size 0.
    if (!tiff)
        return picture;
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 0, samples = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // The buffer below has one byte a sample, which holds only for this depth.
    EXPECT_EQ(bits, 8);
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.channels = samples;
    picture.samples.resize(static_cast<std::size_t>(width) * height * samples);
    for (std::uint32_t y = 0; y < height; ++y)
        EXPECT_GE(TIFFReadScanline(tiff, &picture.samples[y * width * samples], y, 0), 0);
    TIFFClose(tiff);
    return picture;
}

void WriteWebpFile(const std::string& path, int width, int height, bool alpha, bool lossless, int quality,
                   const SampleFunction& sample)
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                rgba.push_back(static_cast<std::uint8_t>(c < 3 || alpha ? sample(x, y, c) : 255));
    // Without `alpha` the fourth byte was 255 throughout, so the encoder finds no transparency to
    // store.
    const std::vector<std::uint8_t> bytes = EncodeWebp(width, height, rgba, lossless, quality);
    WriteBytes(path, bytes.data(), bytes.size());
}

void WriteAnimatedWebpFile(const std::string& path, int width, int height, const std::vector<std::uint32_t>& colors)
{
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(width, height, &options);
    ASSERT_NE(encoder, nullptr);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    int timestamp = 0;
    for (const std::uint32_t color : colors) {
        WebPPicture frame;
        WebPPictureInit(&frame);
        frame.use_argb = 1;
        frame.width = width;
        frame.height = height;
        WebPPictureAlloc(&frame);
        for (int i = 0; i < width * height; ++i)
            frame.argb[i] = 0xFF000000u | color;
        EXPECT_TRUE(WebPAnimEncoderAdd(encoder, &frame, timestamp, &config));
        WebPPictureFree(&frame);
        timestamp += 100;
    }
    // The closing call with no frame gives the end of the last one: three colours start at 0, 100
    // and 200 ms and end at 300.
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    EXPECT_TRUE(WebPAnimEncoderAssemble(encoder, &data));
    WriteBytes(path, data.bytes, data.size);
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
}

RawPicture ReadWebpFile(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    RawPicture picture;
    WebPBitstreamFeatures features;
    EXPECT_EQ(WebPGetFeatures(data, bytes.size(), &features), VP8_STATUS_OK) << path;
    // Set before the copy below, which sizes the samples by it; the decoder chosen must give the
    // same number of channels.
    picture.channels = features.has_alpha ? 4 : 3;
    std::uint8_t* pixels = features.has_alpha ? WebPDecodeRGBA(data, bytes.size(), &picture.width, &picture.height)
                                              : WebPDecodeRGB(data, bytes.size(), &picture.width, &picture.height);
    EXPECT_NE(pixels, nullptr) << path;
    if (pixels)
        picture.samples.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * picture.channels);
    WebPFree(pixels);
    return picture;
}
