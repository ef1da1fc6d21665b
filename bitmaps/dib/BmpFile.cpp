#include "bitmaps/dib/BmpFile.h"

#include "bitmaps/dib/LockedBlock.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kPixelOffsetField = 10;  // within the file header
constexpr std::uint32_t kMaxColors = 256;
// The header kinds after the 40-byte one (with bit masks, colour space and
// colour profile fields) begin with its 40 bytes; painting programs write them.
constexpr std::uint32_t kLaterHeaderBytes[] = {52, 56, 108, 124};
constexpr std::uint32_t kLargestHeaderBytes = 124;
// Bytes a header read needs at most: file header, largest header, 256 colours.
constexpr std::size_t kHeaderProbeBytes = kBmpFileHeaderBytes + kLargestHeaderBytes + kMaxColors * kColorEntryBytes;
// The furthest a brush file's pixels may reach.
constexpr std::uint64_t kMaxBrushFileBytes = kHeaderProbeBytes + static_cast<std::uint64_t>(kMaxDibImageBytes);

bool IsSupportedDepth(std::uint32_t bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

std::uint32_t CoreColorCount(std::uint16_t bitCount)
{
    BitmapInfoHeader core{};
    core.biSize = kCoreHeaderBytes;
    core.biBitCount = bitCount;
    return DibColorCount(core);
}

bool IsKnownHeaderSize(std::uint32_t size)
{
    if (size == kInfoHeaderBytes)
        return true;
    for (std::uint32_t later : kLaterHeaderBytes)
        if (size == later)
            return true;
    return false;
}

// Reads the 40 header bytes, converting a core header and keeping only the
// first 40 bytes of a later one. On return the reader is at the end of the
// header as stored (its size after `start`).
bool ReadInfoHeader(ByteReader& reader, BitmapInfoHeader& header, bool& isCore)
{
    const std::uint64_t start = reader.Position();
    if (reader.Remaining() < kInfoHeaderBytes)
        return false;
    std::uint32_t size = 0;
    reader.ReadUint32(size);
    isCore = size == kCoreHeaderBytes;
    if (isCore) {
        std::uint16_t width = 0, height = 0, planes = 0, bitCount = 0;
        reader.ReadUint16(width);
        reader.ReadUint16(height);
        reader.ReadUint16(planes);
        reader.ReadUint16(bitCount);
        header = BitmapInfoHeader{};
        header.biSize = kInfoHeaderBytes;
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = planes;
        header.biBitCount = bitCount;
        header.biClrUsed = CoreColorCount(bitCount);
        header.biClrImportant = header.biClrUsed;
        reader.Seek(start + kCoreHeaderBytes);
        return true;
    }
    if (!IsKnownHeaderSize(size) || reader.Remaining() < size - sizeof size)
        return false;
    header.biSize = kInfoHeaderBytes;
    reader.ReadInt32(header.biWidth);
    reader.ReadInt32(header.biHeight);
    reader.ReadUint16(header.biPlanes);
    reader.ReadUint16(header.biBitCount);
    reader.ReadUint32(header.biCompression);
    reader.ReadUint32(header.biSizeImage);
    reader.ReadInt32(header.biXPelsPerMeter);
    reader.ReadInt32(header.biYPelsPerMeter);
    reader.ReadUint32(header.biClrUsed);
    const bool read = reader.ReadUint32(header.biClrImportant);
    reader.Seek(start + size);
    return read;
}

// Limits on the size and depth outside input may describe.
bool HasSensibleShape(const BitmapInfoHeader& header, const DibFileLimits& limits)
{
    const std::int64_t height = DibAbsoluteHeight(header);
    return header.biWidth >= 1 && header.biWidth <= limits.side && height >= 1 && height <= limits.side &&
           IsSupportedDepth(header.biBitCount);
}

// Limits on the colours and pixel bytes, checked before any allocation.
bool IsWithinLimits(const BitmapInfoHeader& header, const DibFileLimits& limits)
{
    if (DibColorCount(header) > kMaxColors)
        return false;
    const std::int64_t height = DibAbsoluteHeight(header);
    const std::int64_t imageBytes = DibImageSize(header);
    if (imageBytes > limits.imageBytes)
        return false;
    const bool uncompressed = header.biCompression == kCompressionNone || header.biCompression == kCompressionBitFields;
    return !uncompressed || imageBytes >= DibRowStride(header) * height;
}

// Grows a header-and-colours block by the pixels at the reader's position.
DibBlock AppendPixels(DibBlock block, ByteReader& reader)
{
    BitmapInfoHeader header{};
    if (!ReadDibHeader(block, header)) {
        platform::FreeBlock(block);
        return nullptr;
    }
    const std::size_t pixelOffset = kInfoHeaderBytes + DibColorTableSize(header);
    const std::size_t imageBytes = header.biSizeImage;
    if (imageBytes > reader.Remaining() || !platform::ResizeBlock(block, pixelOffset + imageBytes)) {
        platform::FreeBlock(block);
        return nullptr;
    }
    LockedBlock locked(block);
    if (!locked.Data() || !reader.Read(locked.Data() + pixelOffset, imageBytes)) {
        locked.UnlockAndFree();
        return nullptr;
    }
    return block;
}

// Reads the optional file header at the reader's position p: with "BM" it is
// consumed and its pixel offset given; without, the reader goes back to p.
bool ReadFileHeader(ByteReader& reader, bool& present, std::uint32_t& pixelOffset)
{
    const std::uint64_t start = reader.Position();
    std::uint8_t fileHeader[kBmpFileHeaderBytes];
    if (!reader.Read(fileHeader, sizeof fileHeader))
        return false;
    present = (fileHeader[0] | fileHeader[1] << 8) == kBmpFileType;
    pixelOffset = 0;
    if (present) {
        ByteReader field(fileHeader + kPixelOffsetField, sizeof(std::uint32_t));
        field.ReadUint32(pixelOffset);
    } else {
        reader.Seek(start);
    }
    return true;
}

// Whether the header at the reader's position is read but breaks the
// brush-file rule. Tested before the size limits, so that any header that is
// no brush's (a 2-bit or a huge 24-bit picture, a short palette) is refused
// with the brush message rather than silently. The reader does not move.
bool BreaksBrushRule(ByteReader reader)
{
    bool hasFileHeader = false;
    std::uint32_t pixelOffset = 0;
    BitmapInfoHeader header{};
    bool isCore = false;
    if (!ReadFileHeader(reader, hasFileHeader, pixelOffset) || !ReadInfoHeader(reader, header, isCore))
        return false;
    if (header.biClrUsed == 0)
        header.biClrUsed = DibColorCount(header);
    return !IsBrushFileHeader(header);
}

// Reads up to `bytes` more of `file` onto the end of `buffer`.
bool ReadMore(platform::File& file, std::vector<std::uint8_t>& buffer, std::size_t bytes)
{
    const std::size_t start = buffer.size();
    buffer.resize(start + bytes);
    std::size_t done = 0;
    while (done < bytes) {
        const std::int64_t got = file.Read(buffer.data() + start + done, bytes - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    buffer.resize(start + done);
    return done == bytes;
}

}  // namespace

DibBlock ReadDibFile(ByteReader& reader, const DibFileLimits& limits)
{
    const std::uint64_t start = reader.Position();
    bool hasFileHeader = false;
    std::uint32_t pixelOffset = 0;
    if (!ReadFileHeader(reader, hasFileHeader, pixelOffset))
        return nullptr;

    BitmapInfoHeader header{};
    bool isCore = false;
    if (!ReadInfoHeader(reader, header, isCore) || !HasSensibleShape(header, limits))
        return nullptr;
    if (header.biSizeImage == 0)
        header.biSizeImage = static_cast<std::uint32_t>(DibImageSize(header));
    if (header.biClrUsed == 0)
        header.biClrUsed = DibColorCount(header);
    if (!IsWithinLimits(header, limits))
        return nullptr;

    const std::uint32_t colors = DibColorCount(header);
    DibBlock block = platform::AllocateBlock(kInfoHeaderBytes + colors * kColorEntryBytes);
    LockedBlock locked(block);
    if (!locked.Data()) {
        locked.UnlockAndFree();
        return nullptr;
    }
    std::memcpy(locked.Data(), &header, sizeof header);
    std::uint8_t* table = locked.Data() + kInfoHeaderBytes;
    bool read = true;
    if (isCore) {
        // Spread the 3-byte entries from the last backward, in place.
        read = reader.Read(table, colors * kCoreColorEntryBytes);
        for (std::uint32_t i = colors; read && i-- > 0;) {
            std::uint8_t entry[kCoreColorEntryBytes];
            std::memcpy(entry, table + i * kCoreColorEntryBytes, sizeof entry);
            std::memcpy(table + i * kColorEntryBytes, entry, sizeof entry);
            table[i * kColorEntryBytes + 3] = 0;
        }
    } else {
        read = reader.Read(table, colors * kColorEntryBytes);
    }
    if (read && hasFileHeader)
        reader.Seek(start + pixelOffset);  // may lie past the end: the pixel read then fails
    if (!read) {
        locked.UnlockAndFree();
        return nullptr;
    }
    return block;
}

DibBlock ReadPackedDib(ByteReader& reader)
{
    DibBlock block = ReadDibFile(reader);
    return block ? AppendPixels(block, reader) : nullptr;
}

bool IsBrushFileHeader(const BitmapInfoHeader& header)
{
    return header.biPlanes == 1 && header.biBitCount == 8 && header.biCompression == kCompressionNone &&
           (header.biClrUsed == 256 || header.biClrUsed == 0);
}

DibBlock ReadBrushDib(ByteReader& reader, bool& rejected)
{
    rejected = BreaksBrushRule(reader);
    if (rejected)
        return nullptr;
    DibBlock block = ReadDibFile(reader);
    return block ? AppendPixels(block, reader) : nullptr;
}

DibBlock LoadBrushFile(const std::string& path, bool& rejected)
{
    rejected = false;
    platform::File file = platform::File::Open(path, platform::FileAccess::Read);
    if (!file.IsOpen())
        return nullptr;
    const std::int64_t fileSize = file.Size();
    if (fileSize <= 0)
        return nullptr;

    // First the headers, to learn how far the pixels reach; then exactly that.
    std::vector<std::uint8_t> bytes;
    ReadMore(file, bytes, static_cast<std::size_t>(std::min<std::int64_t>(fileSize, kHeaderProbeBytes)));
    ByteReader probe(bytes.data(), bytes.size());
    if (BreaksBrushRule(probe)) {
        rejected = true;
        return nullptr;
    }
    DibBlock headerBlock = ReadDibFile(probe);
    if (!headerBlock)
        return nullptr;
    BitmapInfoHeader header{};
    ReadDibHeader(headerBlock, header);
    platform::FreeBlock(headerBlock);
    const std::uint64_t end = probe.Position() + header.biSizeImage;
    if (end > static_cast<std::uint64_t>(fileSize) || end > kMaxBrushFileBytes)
        return nullptr;
    if (end > bytes.size() && !ReadMore(file, bytes, static_cast<std::size_t>(end - bytes.size())))
        return nullptr;

    ByteReader reader(bytes.data(), bytes.size());
    return ReadBrushDib(reader, rejected);
}

DibBlock LoadDibResource(void* instance, int id)
{
    (void)instance;  // the platform seam knows the module
    platform::MemoryBlock raw = platform::LoadResourceBitmap(id);
    DibBlock block = nullptr;
    {
        LockedBlock locked(raw);
        if (locked.Data()) {
            ByteReader reader(locked.Data(), locked.Size());
            block = ReadPackedDib(reader);
        }
    }
    platform::FreeBlock(raw);
    return block;
}

bool WriteBmpFile(const std::string& path, DibBlock block)
{
    LockedBlock locked(block);
    DibLayout layout{};
    if (!DescribeDib(locked.Data(), locked.Size(), PixelRows::NotNeeded, layout))
        return false;
    BitmapInfoHeader& header = layout.header;
    if (header.biSizeImage == 0)
        header.biSizeImage = static_cast<std::uint32_t>(DibImageSize(header));
    const std::uint64_t dibBytes = static_cast<std::uint64_t>(layout.pixelOffset) + header.biSizeImage;
    if (dibBytes > locked.Size())
        return false;
    std::memcpy(locked.Data(), &header, sizeof header);

    std::uint8_t fileHeader[kBmpFileHeaderBytes] = {};
    const std::uint32_t fileSize = static_cast<std::uint32_t>(kBmpFileHeaderBytes + dibBytes);
    const std::uint32_t pixelOffset = static_cast<std::uint32_t>(kBmpFileHeaderBytes + layout.pixelOffset);
    fileHeader[0] = static_cast<std::uint8_t>(kBmpFileType & 0xFF);
    fileHeader[1] = static_cast<std::uint8_t>(kBmpFileType >> 8);
    for (int i = 0; i < 4; ++i) {
        fileHeader[2 + i] = static_cast<std::uint8_t>(fileSize >> (8 * i));
        fileHeader[kPixelOffsetField + i] = static_cast<std::uint8_t>(pixelOffset >> (8 * i));
    }

    platform::File file = platform::File::Open(path, platform::FileAccess::Write);
    if (!file.IsOpen())
        return false;
    const bool written = file.Write(fileHeader, sizeof fileHeader) &&
                         file.Write(locked.Data(), static_cast<std::size_t>(dibBytes));
    return file.Close() && written;
}
