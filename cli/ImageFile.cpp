#include "cli/ImageFile.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

#include <jpeglib.h>
#include <png.h>

namespace cli {
namespace {

// Images beyond what the host's 16-bit coordinates can address are refused.
constexpr int kMaxSide = 30000;
constexpr int kPngCompressionLevel = 3;

struct FileCloser {
    void operator()(std::FILE* file) const
    {
        if (file)
            std::fclose(file);
    }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Extension(const std::string& path)
{
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return Lower(path.substr(dot + 1));
}

ImageResult Fail(const std::string& message)
{
    return ImageResult{false, message};
}

bool SizeAcceptable(long width, long height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

// --- PNG ---------------------------------------------------------------------

ImageResult ReadPng(std::FILE* file, const std::string& path, filterhost::RgbImage& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, file))
        return Fail(path + " is not a readable PNG file (" + png.message + ").");
    if (!SizeAcceptable(png.width, png.height)) {
        png_image_free(&png);
        return Fail(path + " is too large: Corvelle paints images up to 30000 by 30000 pixels.");
    }
    // Decoded straight into the image; transparent pixels over white.
    png.format = PNG_FORMAT_RGB;
    const png_color white{255, 255, 255};
    image = filterhost::RgbImage(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, &white, image.pixels.data(), 0, nullptr))
        return Fail(path + " is damaged (" + png.message + ").");
    return ImageResult{true, {}};
}

// The classic interface, for a fast compression level: paintings are large
// and the default level spends most of a render's time in zlib.
ImageResult WritePng(std::FILE* file, const filterhost::RgbImage& image)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Fail("cannot encode the PNG image (out of memory).");
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Fail("cannot encode the PNG image.");
    }
    png_init_io(png, file);
    png_set_compression_level(png, kPngCompressionLevel);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.Pixel(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return ImageResult{true, {}};
}

// --- JPEG --------------------------------------------------------------------

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

ImageResult ReadJpeg(std::FILE* file, const std::string& path, filterhost::RgbImage& image)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    std::vector<std::uint8_t> row;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return Fail(path + " is not a readable JPEG file (" + error.message + ").");
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (!SizeAcceptable(info.output_width, info.output_height) || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return Fail(path + " is too large or not a colour JPEG image.");
    }
    image = filterhost::RgbImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW target = image.Pixel(0, static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &target, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return ImageResult{true, {}};
}

// --- BMP ---------------------------------------------------------------------

std::uint32_t Little32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Little16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Uncompressed 24- and 32-bit BMP files and 8-bit ones with a colour table,
// read a row at a time so that a large file needs no second copy.
ImageResult ReadBmp(std::FILE* file, const std::string& path, filterhost::RgbImage& image)
{
    const std::string bad = path + " is not a BMP file Corvelle can read (uncompressed 8, 24 or 32 bits).";
    std::uint8_t header[54];
    if (std::fread(header, 1, sizeof(header), file) != sizeof(header) || header[0] != 'B' || header[1] != 'M')
        return Fail(bad);
    const std::uint32_t offset = Little32(&header[10]);
    const std::uint32_t headerSize = Little32(&header[14]);
    const auto width = static_cast<std::int32_t>(Little32(&header[18]));
    const auto height = static_cast<std::int32_t>(Little32(&header[22]));
    const std::uint16_t bits = Little16(&header[28]);
    const std::uint32_t compression = Little32(&header[30]);
    const std::uint32_t colorsUsed = Little32(&header[46]);
    const bool topDown = height < 0;
    const std::int64_t rows = topDown ? -static_cast<std::int64_t>(height) : height;
    if (headerSize < 40 || !SizeAcceptable(width, static_cast<long>(rows)) || (compression != 0 && compression != 3)
        || (bits != 8 && bits != 24 && bits != 32))
        return Fail(bad);
    const std::uint64_t paletteAt = 14 + static_cast<std::uint64_t>(headerSize);
    std::uint32_t paletteEntries = bits == 8 ? (colorsUsed ? std::min<std::uint32_t>(colorsUsed, 256) : 256) : 0;
    if (paletteAt + paletteEntries * 4ull > offset)
        paletteEntries = static_cast<std::uint32_t>(offset > paletteAt ? (offset - paletteAt) / 4 : 0);
    std::vector<std::uint8_t> palette(paletteEntries * 4u);
    if (paletteEntries && (std::fseek(file, static_cast<long>(paletteAt), SEEK_SET) != 0
                           || std::fread(palette.data(), 1, palette.size(), file) != palette.size()))
        return Fail(path + " is truncated.");
    const std::uint64_t rowBytes = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0)
        return Fail(path + " is truncated.");
    image = filterhost::RgbImage(width, static_cast<int>(rows));
    std::vector<std::uint8_t> source(rowBytes);
    for (std::int64_t r = 0; r < rows; ++r) {
        if (std::fread(source.data(), 1, source.size(), file) != source.size())
            return Fail(path + " is truncated.");
        const int y = static_cast<int>(topDown ? r : rows - 1 - r);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* target = image.Pixel(x, y);
            if (bits == 8) {
                const std::uint8_t index = source[x];
                for (int c = 0; c < 3; ++c)
                    target[c] = index < paletteEntries ? palette[index * 4u + 2 - c] : 0;
            } else {
                const std::uint8_t* pixel = &source[static_cast<std::size_t>(x) * (bits / 8)];
                target[0] = pixel[2];
                target[1] = pixel[1];
                target[2] = pixel[0];
            }
        }
    }
    return ImageResult{true, {}};
}

ImageResult WriteBmp(std::FILE* file, const filterhost::RgbImage& image)
{
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    Put32(header, 54 + pixelBytes);
    Put32(header, 0);
    Put32(header, 54);
    Put32(header, 40);
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    Put16(header, 1);
    Put16(header, 24);
    Put32(header, 0);
    Put32(header, pixelBytes);
    Put32(header, 2835);  // 72 pixels per inch
    Put32(header, 2835);
    Put32(header, 0);
    Put32(header, 0);
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int y = image.height - 1; ok && y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            row[x * 3 + 0] = p[2];
            row[x * 3 + 1] = p[1];
            row[x * 3 + 2] = p[0];
        }
        ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    if (!ok)
        return Fail("cannot write the BMP image");
    return ImageResult{true, {}};
}

}  // namespace

bool IsWritableImagePath(const std::string& path)
{
    std::string extension = Extension(path);
    return extension == "png" || extension == "bmp";
}

ImageResult ReadImage(const std::string& path, filterhost::RgbImage& image)
{
    FilePointer file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return Fail("cannot open " + path + ": " + std::strerror(errno) + ".");
    std::uint8_t magic[8] = {};
    std::size_t got = std::fread(magic, 1, sizeof(magic), file.get());
    std::rewind(file.get());
    if (got >= 8 && png_sig_cmp(magic, 0, 8) == 0)
        return ReadPng(file.get(), path, image);
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF)
        return ReadJpeg(file.get(), path, image);
    if (got >= 2 && magic[0] == 'B' && magic[1] == 'M')
        return ReadBmp(file.get(), path, image);
    return Fail(path + " is not a PNG, JPEG or BMP image.");
}

ImageResult WriteImage(const std::string& path, const filterhost::RgbImage& image)
{
    if (!IsWritableImagePath(path))
        return Fail("cannot write " + path + ": the output must end in .png or .bmp.");
    const std::string temporary = path + ".part";
    FilePointer file(std::fopen(temporary.c_str(), "wb"));
    if (!file)
        return Fail("cannot create " + temporary + ": " + std::strerror(errno) + ".");
    ImageResult result = Extension(path) == "png" ? WritePng(file.get(), image) : WriteBmp(file.get(), image);
    bool flushed = std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    bool closed = std::fclose(file.release()) == 0;
    if (result.ok && !(flushed && closed))
        result = Fail("cannot write " + path + ": " + std::strerror(errno) + " (is the disk full?).");
    if (!result.ok) {
        std::remove(temporary.c_str());
        if (result.error.rfind("cannot", 0) != 0)
            result.error = "cannot write " + path + ": " + result.error;
        return result;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return Fail("cannot write " + path + ": " + std::strerror(errno) + ".");
    }
    return result;
}

}  // namespace cli
