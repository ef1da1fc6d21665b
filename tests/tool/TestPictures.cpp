/*
 * Turns a sample function into a picture file on disk, asking it for one channel of one pixel at a
 * time. The PNG writers share an owner for the file handle and the libpng structures, the JPEG
 * writer drives libjpeg row by row, and the BMP writer builds the whole file in a string before it
 * writes it. In each of them the header fields must be settled before the first pixel goes out.
 * The PNG reader goes the other way and brings what libpng decodes to 8-bit RGB or RGBA, so that
 * tests compare one layout.
 */
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

namespace {

// The default covers RGB with alpha. A palette type would also land there and get 4, though its
// pixels are single indices, so palette pictures go through WritePalettePngFile instead.
int ChannelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    default: return 4;
    }
}

// Owns the open file and the libpng write structures for the length of one function. The
// destructor does not finish the picture: the caller has to call png_write_end first, or the file
// lacks its closing chunk.
struct PngWriter {
    explicit PngWriter(const std::string& path) : file(std::fopen(path.c_str(), "wb"))
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info = png_create_info_struct(png);
        png_init_io(png, file);
    }
    ~PngWriter()
    {
        // libpng writes through the file handle it was given, so its structures go before the
        // handle is closed.
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }
    std::FILE* file;
    png_structp png;
    png_infop info;
};

// Appends the low `bytes` bytes of value, lowest first: 40 in 4 bytes becomes 28 00 00 00 in hex.
// Higher bytes are dropped, which lets the same helper write 2, 3 and 4 byte fields.
void PutLittle(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

}  // namespace

void WritePngFile(const std::string& path, int width, int height, PngKind kind, const SampleFunction& sample)
{
    PngWriter writer(path);
    png_set_IHDR(writer.png, writer.info, width, height, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    const int channels = ChannelsOf(kind.colorType);
    // 1 for 8 bits and 2 for 16. A depth below 8 would give 0 and an empty buffer, so only those
    // two depths work here.
    const int bytes = kind.bitDepth / 8;
    // The whole picture is kept in memory because an interlaced file is written in several passes
    // over the same rows.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width) * height * channels * bytes);
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) {
        // The row pointers handed to libpng point into image, so image must not be resized once
        // the first one is taken.
        std::uint8_t* row = &image[static_cast<std::size_t>(y) * width * channels * bytes];
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                const unsigned value = sample(x, y, c);
                // Samples are interleaved by pixel: in 16-bit RGB, green of pixel 2 starts at byte
                // (2 * 3 + 1) * 2 = 14 of its row.
                std::uint8_t* at = row + (x * channels + c) * bytes;
                if (bytes == 2) {
                    at[0] = static_cast<std::uint8_t>(value >> 8);  // PNG is big-endian
                    at[1] = static_cast<std::uint8_t>(value);
                } else {
                    at[0] = static_cast<std::uint8_t>(value);
                }
            }
        rows.push_back(row);
    }
    png_write_image(writer.png, rows.data());
    png_write_end(writer.png, nullptr);
}

void WritePalettePngFile(const std::string& path, int width, int height, const std::vector<std::uint32_t>& rgbaEntries,
                         const std::function<int(int, int)>& index)
{
    PngWriter writer(path);
    png_set_IHDR(writer.png, writer.info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;
    // Red sits in the top byte and alpha in the lowest: 0xFF000080 gives red 255, green 0, blue 0
    // and alpha 128.
    for (std::uint32_t entry : rgbaEntries) {
        palette.push_back(png_color{static_cast<png_byte>(entry >> 24), static_cast<png_byte>(entry >> 16),
                                    static_cast<png_byte>(entry >> 8)});
        alpha.push_back(static_cast<png_byte>(entry));
    }
    png_set_PLTE(writer.png, writer.info, palette.data(), static_cast<int>(palette.size()));
    // Palette and transparency both have to be set before png_write_info, which writes the chunks
    // that come ahead of the pixels.
    png_set_tRNS(writer.png, writer.info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
    png_write_info(writer.png, writer.info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<std::uint8_t>(index(x, y));
        png_write_row(writer.png, row.data());
    }
    png_write_end(writer.png, nullptr);
}

// A file that cannot be opened or decoded adds a test failure and does not throw. The caller then
// still gets a picture: 0 by 0 if the header could not be read, or of the right size with
// unreliable samples if decoding failed later.
RawPicture ReadPngFile(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RawPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }
    // After the header is read, format describes the file. Setting it asks libpng to convert, so
    // grey, palette and 16-bit files all come out as 8-bit RGB or RGBA. PNG_IMAGE_SIZE depends on
    // format too, hence the buffer is sized afterwards.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.channels = alpha ? 4 : 3;
    picture.samples.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.samples.data(), 0, nullptr))
        ADD_FAILURE() << path << ": " << image.message;
    return picture;
}

void WriteJpegFile(const std::string& path, int width, int height, int components, int storedSpace,
                   bool adobeMarker, const SampleFunction& sample)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    // jpeg_set_defaults reads the input colour space, so this has to be set before that call.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
    // Replaces the stored colour space that the defaults picked. It also resets the Adobe marker
    // flag, so write_Adobe_marker can only be set after it.
    jpeg_set_colorspace(&info, static_cast<J_COLOR_SPACE>(storedSpace));
    jpeg_set_quality(&info, 100, TRUE);
    info.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * components);
    // jpeg_write_scanlines advances next_scanline, which therefore serves as the row counter.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                row[x * components + c] = static_cast<std::uint8_t>(sample(x, y, c));
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void WriteBmpFile(const std::string& path, int width, int height, int bits, bool topDown, const SampleFunction& sample)
{
    const bool bitFields = bits == 32;
    const int colors = bits == 8 ? 256 : 0;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits need 15 bytes and take (120 +
    // 31) / 32 * 4 = 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
    // Pixels start after the file header (14), the info header (40), and the masks or palette if
    // there are any: at 54 for 24 bits, 66 for 32 and 1078 for 8.
    const std::uint32_t offset = 14 + 40 + (bitFields ? 12 : 0) + colors * 4;
    std::string file = "BM";
    PutLittle(file, offset + stride * height, 4);
    PutLittle(file, 0, 4);
    PutLittle(file, offset, 4);
    // A negative height marks the rows as stored from the top down. The cast keeps its two's
    // complement bits.
    for (std::uint32_t field : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(topDown ? -height : height)})
        PutLittle(file, field, 4);
    PutLittle(file, 1, 2);
    PutLittle(file, static_cast<std::uint32_t>(bits), 2);
    for (std::uint32_t field : {bitFields ? 3u : 0u, stride * height, 2835u, 2835u, static_cast<std::uint32_t>(colors), 0u})
        PutLittle(file, field, 4);
    if (bitFields)
        for (std::uint32_t mask : {0xFF0000u, 0x00FF00u, 0x0000FFu})
            PutLittle(file, mask, 4);
    // Multiplying by 0x010101 repeats the index in blue, green and red, so entry 5 is the grey 5,
    // 5, 5 and a sample value serves as both index and colour.
    for (int i = 0; i < colors; ++i)
        PutLittle(file, static_cast<std::uint32_t>(i * 0x010101), 4);
    for (int row = 0; row < height; ++row) {
        // Bottom-up files start with the last row: of 12 rows, the first one stored is y = 11.
        const int y = topDown ? row : height - 1 - row;
        std::string bytes;
        for (int x = 0; x < width; ++x) {
            // All three channels are asked for at every depth, so sample must accept channels 0 to
            // 2 even for 8 bits, where only the first is stored.
            const unsigned r = sample(x, y, 0), g = sample(x, y, 1), b = sample(x, y, 2);
            if (bits == 8)
                bytes += static_cast<char>(r);
            else if (bits == 16)
                PutLittle(bytes, (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3), 2);
            else if (bits == 24)
                PutLittle(bytes, b | g << 8 | r << 16, 3);
            else
                PutLittle(bytes, b | g << 8 | r << 16, 4);
        }
        bytes.resize(stride, '\0');
        file += bytes;
    }
    std::ofstream(path, std::ios::binary) << file;
}
