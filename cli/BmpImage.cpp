#include "cli/BmpImage.h"

#include "bitmaps/dib/BmpFile.h"
#include "bitmaps/dib/LockedBlock.h"
#include "cli/CancelSignal.h"
#include "cli/ParallelWork.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace cli {
namespace {

// The bytes that hold every header the reader knows and a full colour table.
constexpr std::size_t kHeaderProbeBytes = kBmpFileHeaderBytes + 124 + 256 * kColorEntryBytes;
// Bit masks stand right after the 40 header bytes: as three fields of their
// own after a 40-byte header, as the header's next fields in later headers.
constexpr std::uint64_t kMasksOffset = kBmpFileHeaderBytes + kInfoHeaderBytes;
constexpr std::int32_t kPixelsPerMeter = 2835;  // 72 pixels per inch
// Pixel rows are read from files on disk in pieces of about this size, by
// as many threads as paint, each converting what it read.
constexpr std::int64_t kPieceBytes = 1 << 18;
// The tool's side limit at 32 bits a pixel; the pixel limits are checked
// after the header is read (CheckImageSize).
constexpr DibFileLimits kToolDibLimits{static_cast<std::int32_t>(kMaxImageSide), kMaxImageSide * kMaxImageSide * 4};

// The header and colour table of a BMP file, and how its pixels are stored.
struct BmpLayout {
    BitmapInfoHeader header{};
    std::vector<std::uint8_t> colors;  // blue, green, red, 0 per entry
    std::uint32_t masks[3] = {};       // red, green, blue for 16 and 32 bits
    std::uint64_t pixelOffset = 0;     // from the start of the file
};

std::string Unreadable(const std::string& path)
{
    return path + " is not a BMP image Corvelle can read (uncompressed, 1 to 32 bits, up to 30000 pixels a side).";
}

std::size_t ReadUpTo(std::FILE* file, std::uint8_t* data, std::size_t bytes)
{
    std::size_t done = 0;
    while (done < bytes) {
        const std::size_t got = std::fread(data + done, 1, bytes - done, file);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

void DefaultMasks(BmpLayout& layout)
{
    const bool sixteen = layout.header.biBitCount == 16;
    layout.masks[0] = sixteen ? 0x7C00 : 0xFF0000;
    layout.masks[1] = sixteen ? 0x03E0 : 0x00FF00;
    layout.masks[2] = sixteen ? 0x001F : 0x0000FF;
}

bool ReadMasks(const std::vector<std::uint8_t>& probe, BmpLayout& layout)
{
    ByteReader reader(probe.data(), probe.size());
    reader.Seek(kMasksOffset);
    return reader.ReadUint32(layout.masks[0]) && reader.ReadUint32(layout.masks[1]) &&
           reader.ReadUint32(layout.masks[2]);
}

Status DescribeFile(const std::vector<std::uint8_t>& probe, const std::string& path, BmpLayout& layout)
{
    ByteReader reader(probe.data(), probe.size());
    DibBlock block = ReadDibFile(reader, kToolDibLimits);
    LockedBlock locked(block);
    if (!locked.Data()) {
        locked.UnlockAndFree();
        return Status::Failed(Unreadable(path));
    }
    std::memcpy(&layout.header, locked.Data(), sizeof layout.header);
    const std::size_t tableBytes = DibColorCount(layout.header) * kColorEntryBytes;
    layout.colors.assign(locked.Data() + kInfoHeaderBytes, locked.Data() + kInfoHeaderBytes + tableBytes);
    layout.pixelOffset = reader.Position();
    locked.UnlockAndFree();

    const BitmapInfoHeader& header = layout.header;
    const bool deep = header.biBitCount == 16 || header.biBitCount == 32;
    if (header.biCompression == kCompressionRle8 || header.biCompression == kCompressionRle4)
        return Status::Failed(path + " is a compressed (RLE) BMP image; Corvelle reads uncompressed ones.");
    if (header.biCompression == kCompressionBitFields && !(deep && ReadMasks(probe, layout)))
        return Status::Failed(Unreadable(path));
    if (header.biCompression != kCompressionBitFields && header.biCompression != kCompressionNone)
        return Status::Failed(Unreadable(path));
    if (deep && header.biCompression == kCompressionNone)
        DefaultMasks(layout);
    return Status::Ok();
}

// One channel of a 16- or 32-bit pixel scaled to 8 bits.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    const std::uint64_t maximum = mask >> shift;
    return static_cast<std::uint8_t>((((pixel & mask) >> shift) * 255u + maximum / 2) / maximum);
}

std::uint32_t PaletteIndex(const std::uint8_t* row, int x, int bits)
{
    if (bits == 8)
        return row[x];
    const int perByte = 8 / bits;
    const int shift = 8 - bits * (x % perByte + 1);
    return (row[x / perByte] >> shift) & ((1u << bits) - 1);
}

// Blue, green, red to red, green, blue (the same both ways).
void SwapRedAndBlue(const std::uint8_t* from, int width, std::uint8_t* to)
{
    for (int x = 0; x < width; ++x) {
        const std::uint8_t blue = from[x * 3];
        to[x * 3 + 1] = from[x * 3 + 1];
        to[x * 3] = from[x * 3 + 2];
        to[x * 3 + 2] = blue;
    }
}

void ConvertRow(const BmpLayout& layout, const std::uint8_t* row, int width, std::uint8_t* rgb)
{
    const int bits = layout.header.biBitCount;
    if (bits == 24) {
        SwapRedAndBlue(row, width, rgb);
        return;
    }
    const std::size_t colorCount = layout.colors.size() / kColorEntryBytes;
    for (int x = 0; x < width; ++x) {
        std::uint8_t* target = rgb + x * 3;
        if (bits <= 8) {
            const std::uint32_t index = PaletteIndex(row, x, bits);
            for (int c = 0; c < 3; ++c)
                target[c] = index < colorCount ? layout.colors[index * kColorEntryBytes + 2 - c] : 0;
        } else {
            const std::uint8_t* at = row + x * (bits / 8);
            const std::uint32_t pixel = bits == 16 ? (at[0] | at[1] << 8u)
                                                   : (at[0] | at[1] << 8u | at[2] << 16u | std::uint32_t{at[3]} << 24u);
            for (int c = 0; c < 3; ++c)
                target[c] = Channel(pixel, layout.masks[c]);
        }
    }
}

// The pixel rows, which follow the probe's bytes from `layout.pixelOffset`
// on: what of them the probe already holds, then the rest of the file.
Status ReadRows(std::FILE* file, const std::vector<std::uint8_t>& probe, const BmpLayout& layout,
                const std::string& path, Picture& picture)
{
    const std::int64_t stride = DibRowStride(layout.header);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    std::uint64_t position = probe.size();
    while (position < layout.pixelOffset) {
        const std::size_t skip = static_cast<std::size_t>(std::min<std::uint64_t>(row.size(), layout.pixelOffset - position));
        if (ReadUpTo(file, row.data(), skip) != skip)
            return Status::Failed(path + " is not a complete BMP image (the file ends early).");
        position += skip;
    }
    std::size_t held = layout.pixelOffset < probe.size() ? static_cast<std::size_t>(layout.pixelOffset) : probe.size();
    const bool topDown = layout.header.biHeight < 0;
    const int height = picture.Height();
    for (int r = 0; r < height; ++r) {
        if (CancelRequested())
            return Status::Cancelled();
        const std::size_t fromProbe = std::min(row.size(), probe.size() - held);
        std::memcpy(row.data(), probe.data() + held, fromProbe);
        held += fromProbe;
        if (ReadUpTo(file, row.data() + fromProbe, row.size() - fromProbe) != row.size() - fromProbe)
            return Status::Failed(path + " is not a complete BMP image (the file ends early).");
        ConvertRow(layout, row.data(), picture.Width(), picture.color.Pixel(0, topDown ? r : height - 1 - r));
    }
    return Status::Ok();
}

// The file's descriptor when it is a file on disk, which threads can read
// at any place; -1 for a pipe or a stream in memory.
int DiskFileDescriptor(std::FILE* file)
{
    const int descriptor = fileno(file);
    struct stat info {};
    return descriptor >= 0 && fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) ? descriptor : -1;
}

bool ReadFully(int descriptor, std::uint8_t* data, std::size_t bytes, off_t offset)
{
    while (bytes > 0) {
        const ssize_t got = pread(descriptor, data, bytes, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        bytes -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// Runs rows(first, end, data) over stretches of the picture's rows, one
// stretch a thread, in pieces of about kPieceBytes; `data` is the thread's
// room for a piece, and a false answer ends its stretch. False when memory
// ran out.
template <typename Rows>
bool EachPieceOfRows(int height, std::int64_t stride, const Rows& rows)
{
    const int pieceRows = static_cast<int>(std::max<std::int64_t>(1, kPieceBytes / stride));
    const int threads = std::min(WorkThreads(), (height + pieceRows - 1) / pieceRows);
    return RunParallel(static_cast<std::size_t>(threads), threads, [&](std::size_t stretch) {
        const int first = static_cast<int>(static_cast<std::int64_t>(height) * static_cast<int>(stretch) / threads);
        const int end = static_cast<int>(static_cast<std::int64_t>(height) * (static_cast<int>(stretch) + 1) / threads);
        std::vector<std::uint8_t> data(static_cast<std::size_t>(stride * std::min(pieceRows, end - first)), 0);
        for (int row = first; row < end && !CancelRequested(); row += pieceRows)
            if (!rows(row, std::min(row + pieceRows, end), data.data()))
                return;
    });
}

// The pixel rows of a file on disk, read and converted by the threads.
Status ReadRowsAt(int descriptor, const BmpLayout& layout, const std::string& path, Picture& picture)
{
    const std::int64_t stride = DibRowStride(layout.header);
    const int height = picture.Height();
    const bool topDown = layout.header.biHeight < 0;
    std::atomic<bool> endsEarly{false};
    const bool done = EachPieceOfRows(height, stride, [&](int first, int end, std::uint8_t* data) {
        const off_t offset = static_cast<off_t>(layout.pixelOffset + stride * first);
        if (endsEarly || !ReadFully(descriptor, data, static_cast<std::size_t>(stride * (end - first)), offset)) {
            endsEarly = true;
            return false;
        }
        for (int r = first; r < end; ++r)
            ConvertRow(layout, data + stride * (r - first), picture.Width(),
                       picture.color.Pixel(0, topDown ? r : height - 1 - r));
        return true;
    });
    if (CancelRequested())
        return Status::Cancelled();
    if (!done)
        return Status::Failed("not enough memory to read " + path + ".");
    if (endsEarly)
        return Status::Failed(path + " is not a complete BMP image (the file ends early).");
    return Status::Ok();
}

void PutLittle32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

Status ReadBmp(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture)
{
    std::vector<std::uint8_t> probe(kHeaderProbeBytes);
    probe.resize(ReadUpTo(file, probe.data(), probe.size()));
    BmpLayout layout;
    CLI_TRY(DescribeFile(probe, path, layout));
    const std::int64_t height = DibAbsoluteHeight(layout.header);
    CLI_TRY(CheckImageSize(path, layout.header.biWidth, height, limits));
    // The rows are stored uncompressed: a file too short for them is refused
    // before the picture is allocated.
    const std::optional<std::uint64_t> fileBytes = FileBytes(file);
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(DibRowStride(layout.header)) * static_cast<std::uint64_t>(height);
    if (fileBytes && layout.pixelOffset + rowBytes > *fileBytes)
        return Status::Failed(path + " is not a complete BMP image (the file ends early).");
    picture.color = filterhost::RgbImage(layout.header.biWidth, static_cast<int>(height));
    const int descriptor = DiskFileDescriptor(file);
    if (descriptor >= 0)
        return ReadRowsAt(descriptor, layout, path, picture);
    return ReadRows(file, probe, layout, path, picture);
}

Status WriteBmp(std::FILE* file, const Picture& picture)
{
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the header is written as it lies in memory");
    BitmapInfoHeader header{};
    InitDibHeader(header, picture.Width(), picture.Height(), 24);
    header.biXPelsPerMeter = kPixelsPerMeter;
    header.biYPelsPerMeter = kPixelsPerMeter;
    std::uint8_t fileHeader[kBmpFileHeaderBytes] = {'B', 'M'};
    PutLittle32(fileHeader + 2, kBmpFileHeaderBytes + kInfoHeaderBytes + header.biSizeImage);
    PutLittle32(fileHeader + 10, kBmpFileHeaderBytes + kInfoHeaderBytes);
    bool written = std::fwrite(fileHeader, 1, sizeof fileHeader, file) == sizeof fileHeader &&
                   std::fwrite(&header, 1, sizeof header, file) == sizeof header;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(DibRowStride(header)), 0);
    for (int y = picture.Height() - 1; written && y >= 0; --y) {
        if (CancelRequested())
            return Status::Cancelled();
        ColorRowOverWhite(picture, y, row.data());
        SwapRedAndBlue(row.data(), picture.Width(), row.data());  // BMP keeps blue, green, red
        written = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    return written ? Status::Ok() : Status::Failed("cannot write the BMP image.");
}

}  // namespace cli
