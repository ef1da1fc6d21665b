/*
 * Copies screen pixels through a 32-bit bitmap into a packed RGB image, and writes such images as
 * PNG files without a compression library. CaptureWindow() hands its rectangle to CaptureScreen(),
 * which calls CaptureFrom() with the primary screen as the readable part. SavePng() passes an
 * image through PngWriter. An empty rectangle gives an empty image, which SavePng() declines to
 * write.
 */
#include "tests/support/win32/Screenshot.h"

#include <cstdio>
#include <cstdlib>

namespace screenshot {
namespace {

// A PNG writer with stored (uncompressed) deflate blocks: enough for test
// pictures, and no library to link.
class PngWriter {
public:
    explicit PngWriter(std::FILE* file) : mFile(file) {}

    void Write(const Image& image)
    {
        static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::fwrite(kSignature, 1, sizeof(kSignature), mFile);
        std::vector<std::uint8_t> header;
        PutBig(header, static_cast<std::uint32_t>(image.width));
        PutBig(header, static_cast<std::uint32_t>(image.height));
        header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
        Chunk("IHDR", header);
        Chunk("IDAT", Deflated(Scanlines(image)));
        Chunk("IEND", {});
    }

private:
    static void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }

    // CRC-32 bit by bit, lowest bit first. The caller passes the running value and does the final
    // inversion, so that one checksum can span several buffers.
    static std::uint32_t Crc(const std::uint8_t* data, std::size_t length, std::uint32_t crc)
    {
        for (std::size_t i = 0; i < length; ++i) {
            crc ^= data[i];
            // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, which
            // applies the polynomial without a branch.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc;
    }

    // Puts one filter byte before each row: a 10 by 2 image gives 2 * (1 + 30) = 62 bytes.
    static std::vector<std::uint8_t> Scanlines(const Image& image)
    {
        std::vector<std::uint8_t> lines;
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
        for (int y = 0; y < image.height; ++y) {
            lines.push_back(0);  // no filter
            const auto* row = image.rgb.data() + static_cast<std::size_t>(y) * rowBytes;
            lines.insert(lines.end(), row, row + rowBytes);
        }
        return lines;
    }

    // Wraps the data as a zlib stream: a two-byte header, the stored blocks, then the Adler-32
    // checksum with its high byte first.
    static std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& data)
    {
        // A stored block keeps its length in 16 bits, so 70000 bytes become one block of 65535 and
        // one of 4465.
        constexpr std::size_t kBlock = 65535;
        std::vector<std::uint8_t> out = {0x78, 0x01};
        std::size_t offset = 0;
        // The test comes last so that empty data still yields the final block a stream needs.
        do {
            const std::size_t length = data.size() - offset < kBlock ? data.size() - offset : kBlock;
            const bool last = offset + length == data.size();
            // The low bit marks the final block and the zero bits above it mean "stored". The
            // length follows, then its complement, both low byte first.
            out.push_back(last ? 1 : 0);
            out.push_back(static_cast<std::uint8_t>(length));
            out.push_back(static_cast<std::uint8_t>(length >> 8));
            out.push_back(static_cast<std::uint8_t>(~length));
            out.push_back(static_cast<std::uint8_t>(~length >> 8));
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(offset),
                       data.begin() + static_cast<std::ptrdiff_t>(offset + length));
            offset += length;
        } while (offset < data.size());
        std::uint32_t a = 1;
        std::uint32_t b = 0;
        for (std::uint8_t byte : data) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        PutBig(out, (b << 16) | a);
        return out;
    }

    // The length field counts the data alone, while the CRC covers the type and the data.
    void Chunk(const char* type, const std::vector<std::uint8_t>& data)
    {
        std::vector<std::uint8_t> length;
        PutBig(length, static_cast<std::uint32_t>(data.size()));
        std::fwrite(length.data(), 1, 4, mFile);
        std::fwrite(type, 1, 4, mFile);
        if (!data.empty())
            std::fwrite(data.data(), 1, data.size(), mFile);
        std::uint32_t crc = Crc(reinterpret_cast<const std::uint8_t*>(type), 4, 0xFFFFFFFFu);
        crc = Crc(data.data(), data.size(), crc) ^ 0xFFFFFFFFu;
        std::vector<std::uint8_t> tail;
        PutBig(tail, crc);
        std::fwrite(tail.data(), 1, 4, mFile);
    }

    std::FILE* mFile;
};

std::string ArtifactsFolder()
{
    const char* folder = std::getenv("CORVELLE_ARTIFACTS");
    std::string path = folder && *folder ? folder : "artifacts";
    // The result is ignored because the folder may exist already. Only the last level is created;
    // if a parent is missing, opening the file in SavePng() fails.
    CreateDirectoryA(path.c_str(), nullptr);
    return path;
}

}  // namespace

COLORREF Image::Pixel(int x, int y) const
{
    // CLR_INVALID has its high byte set, so it cannot be mistaken for a colour made by RGB().
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    const std::uint8_t* pixel = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
    return RGB(pixel[0], pixel[1], pixel[2]);
}

Image CaptureFrom(HDC source, const RECT& rect, const RECT& readable)
{
    Image image;
    image.width = rect.right - rect.left;
    image.height = rect.bottom - rect.top;
    if (image.width <= 0 || image.height <= 0)
        return Image{};
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.width;
    // A negative height stores the rows top to bottom, the order Image::rgb uses.
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, section);
    // Only the readable part can be copied (the rest stays black): a copy
    // that reaches past the screen's edge copies nothing under Wine.
    RECT copied{};
    // The target offset keeps pixels in place: if rect starts at x = -10 and the readable part at
    // 0, the copy lands in column 10.
    if (IntersectRect(&copied, &rect, &readable))
        BitBlt(memory, copied.left - rect.left, copied.top - rect.top, copied.right - copied.left,
               copied.bottom - copied.top, source, copied.left, copied.top, SRCCOPY);
    // GDI may batch drawing calls, so the copy must be flushed before the bits are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    // If the bitmap could not be created, pixels is null, the loop is skipped and the image stays
    // black at full size.
    for (std::size_t i = 0; pixels && i < static_cast<std::size_t>(image.width) * image.height; ++i) {
        // The bitmap holds blue, green, red and an unused byte for each pixel, so the channels are
        // swapped here.
        image.rgb[i * 3 + 0] = pixels[i * 4 + 2];
        image.rgb[i * 3 + 1] = pixels[i * 4 + 1];
        image.rgb[i * 3 + 2] = pixels[i * 4 + 0];
    }
    // A bitmap cannot be deleted properly while a device context has it selected, so the previous
    // one goes back first.
    SelectObject(memory, previous);
    DeleteObject(section);
    DeleteDC(memory);
    return image;
}

Image CaptureScreen(const RECT& rect)
{
    HDC screen = GetDC(nullptr);
    const RECT screenRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    Image image = CaptureFrom(screen, rect, screenRect);
    ReleaseDC(nullptr, screen);
    return image;
}

Image CaptureWindow(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return CaptureScreen(rect);
}

std::string SavePng(const Image& image, const std::string& name)
{
    if (image.width <= 0 || image.height <= 0)
        return {};
    const std::string path = ArtifactsFolder() + "\\" + name + ".png";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    PngWriter(file).Write(image);
    std::fclose(file);
    return path;
}

}  // namespace screenshot
