/*
 * Turns cairo surfaces and gray pixels into Windows bitmap, icon and cursor bytes in memory, and
 * writes bytes to disk when they differ from what is there. Header fields go out in little-endian
 * order through Put16 and Put32, and GrayDib, ColorDib and IconFile share one 40-byte header
 * layout. BmpFile reads that header back from a finished DIB and IconFile patches it, both by
 * fixed offsets, so moving a field breaks them.
 */
#include "ResourceFiles.h"

#include <fstream>
#include <iterator>

namespace artwork {

namespace {

constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kGrayEntries = 256;

void Put16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Bytes per row, rounded up to a multiple of four as DIBs require. Five pixels of 24 bits take 15
// bytes and give 16.
std::uint32_t Stride(int width, int bits)
{
    return ((static_cast<std::uint32_t>(width) * bits + 31) / 32) * 4;
}

// Appends exactly 40 bytes. Other functions rely on the bit count at offset 14, the image size at
// 20 and the colour count at 32. A positive height marks the rows as stored bottom first.
void PutInfoHeader(Bytes& out, int width, int height, int bits, std::uint32_t colorsUsed)
{
    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);     // planes
    Put16(out, bits);  // bits per pixel
    Put32(out, 0);     // uncompressed
    Put32(out, Stride(width, bits) * static_cast<std::uint32_t>(height));
    Put32(out, 0);  // horizontal resolution
    Put32(out, 0);  // vertical resolution
    Put32(out, colorsUsed);
    Put32(out, 0);  // all colours important
}

}  // namespace

Bytes GrayDib(int width, int height, const Bytes& pixels)
{
    Bytes out;
    PutInfoHeader(out, width, height, 8, kGrayEntries);
    // Each table entry is blue, green, red and a zero byte; entry i is gray level i, so pixel
    // bytes are plain brightness values.
    for (std::uint32_t i = 0; i < kGrayEntries; ++i) {
        out.push_back(static_cast<std::uint8_t>(i));
        out.push_back(static_cast<std::uint8_t>(i));
        out.push_back(static_cast<std::uint8_t>(i));
        out.push_back(0);
    }
    std::uint32_t stride = Stride(width, 8);
    for (int y = height - 1; y >= 0; --y) {
        // `pixels` must hold width × height bytes with no padding between rows; the padding is
        // added here.
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        out.insert(out.end(), row, row + width);
        out.insert(out.end(), stride - width, 0);
    }
    return out;
}

Bytes ColorDib(cairo_surface_t* image)
{
    cairo_surface_flush(image);
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    int sourceStride = cairo_image_surface_get_stride(image);
    const std::uint8_t* data = cairo_image_surface_get_data(image);
    Bytes out;
    PutInfoHeader(out, width, height, 24, 0);
    std::uint32_t stride = Stride(width, 24);
    for (int y = height - 1; y >= 0; --y) {
        // Each pixel is read as a 32-bit word, so the surface must be ARGB32 or RGB24. Alpha is
        // dropped without undoing the premultiplication, which gives true colours only for opaque
        // pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * sourceStride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = row[x];
            out.push_back(static_cast<std::uint8_t>(pixel));        // blue
            out.push_back(static_cast<std::uint8_t>(pixel >> 8));   // green
            out.push_back(static_cast<std::uint8_t>(pixel >> 16));  // red
        }
        out.insert(out.end(), stride - 3u * width, 0);
    }
    return out;
}

Bytes BmpFile(const Bytes& dib)
{
    // Recovers the table size from the header, where zero colours at 8 bits or fewer means a full
    // table. Pixels then start at 14 + 40 + 4 × 256 = 1078 for a GrayDib result and at 54 for a
    // ColorDib one. `dib` must hold at least the whole header.
    std::uint32_t colorsUsed = dib[32] | dib[33] << 8 | dib[34] << 16 | static_cast<std::uint32_t>(dib[35]) << 24;
    std::uint32_t bits = dib[14] | dib[15] << 8;
    std::uint32_t entries = colorsUsed ? colorsUsed : (bits <= 8 ? 1u << bits : 0);
    Bytes out;
    Put16(out, 0x4D42);  // "BM"
    Put32(out, kFileHeaderBytes + static_cast<std::uint32_t>(dib.size()));
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, kFileHeaderBytes + kInfoHeaderBytes + entries * 4);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

Bytes IconFile(IconKind kind, const std::vector<IconImage>& images)
{
    constexpr std::uint32_t kDirectoryBytes = 6;
    constexpr std::uint32_t kEntryBytes = 16;
    // The bodies are built first because the directory, which precedes them in the file, needs the
    // size and offset of each.
    std::vector<Bytes> bodies;
    for (const IconImage& icon : images) {
        cairo_surface_flush(icon.image);
        int width = cairo_image_surface_get_width(icon.image);
        int height = cairo_image_surface_get_height(icon.image);
        int sourceStride = cairo_image_surface_get_stride(icon.image);
        const std::uint8_t* data = cairo_image_surface_get_data(icon.image);
        Bytes body;
        // The height covers the colour image and the AND mask below it.
        PutInfoHeader(body, width, 2 * height, 32, 0);
        std::uint32_t maskStride = Stride(width, 1);
        body[20] = body[21] = body[22] = body[23] = 0;  // the size may be zero for icons
        for (int y = height - 1; y >= 0; --y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * sourceStride);
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel = row[x];
                std::uint32_t alpha = pixel >> 24;
                // Cairo keeps premultiplied colour; icons want it straight.
                auto unpremultiply = [alpha](std::uint32_t c) {
                    // Adding half of alpha rounds to nearest: c = 64 at alpha 128 gives (16320 +
                    // 64) / 128 = 128. Zero alpha has no colour to recover and must not reach the
                    // division.
                    return alpha ? static_cast<std::uint8_t>((c * 255 + alpha / 2) / alpha) : 0;
                };
                body.push_back(unpremultiply(pixel & 0xFF));
                body.push_back(unpremultiply((pixel >> 8) & 0xFF));
                body.push_back(unpremultiply((pixel >> 16) & 0xFF));
                body.push_back(static_cast<std::uint8_t>(alpha));
            }
        }
        for (int y = height - 1; y >= 0; --y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * sourceStride);
            // One bit per pixel, leftmost in the highest bit, set where the pixel is less than
            // half opaque. Pixel 10 is 0x80 >> 2 = 0x20 in byte 1.
            Bytes line(maskStride, 0);
            for (int x = 0; x < width; ++x)
                if ((row[x] >> 24) < 128)
                    line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            body.insert(body.end(), line.begin(), line.end());
        }
        bodies.push_back(std::move(body));
    }
    Bytes out;
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(kind));
    Put16(out, static_cast<std::uint32_t>(images.size()));
    // With three images the first body starts at 6 + 3 × 16 = 54.
    std::uint32_t offset = kDirectoryBytes + kEntryBytes * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        int width = cairo_image_surface_get_width(images[i].image);
        int height = cairo_image_surface_get_height(images[i].image);
        // The field is one byte, in which 0 stands for 256.
        out.push_back(static_cast<std::uint8_t>(width >= 256 ? 0 : width));
        out.push_back(static_cast<std::uint8_t>(height >= 256 ? 0 : height));
        out.push_back(0);  // no palette
        out.push_back(0);
        // The same two fields hold the hot spot in a cursor and the planes and depth in an icon.
        if (kind == IconKind::Cursor) {
            Put16(out, static_cast<std::uint32_t>(images[i].hotX));
            Put16(out, static_cast<std::uint32_t>(images[i].hotY));
        } else {
            Put16(out, 1);   // planes
            Put16(out, 32);  // bits per pixel
        }
        Put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const Bytes& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}

bool WriteIfChanged(const std::string& path, const Bytes& bytes)
{
    {
        // The enclosing block closes this stream before the file is opened again for writing. A
        // missing file skips the comparison and is created below.
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            Bytes old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
            if (old == bytes)
                return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Text is written byte for byte, since the file is opened in binary mode and line ends are not
// translated.
bool WriteIfChanged(const std::string& path, const std::string& text)
{
    return WriteIfChanged(path, Bytes(text.begin(), text.end()));
}

}  // namespace artwork
