/*
 * Writes bitmap blocks as BMP files and reads BMP data back, from good files to truncated ones and
 * fuzzer finds. The brush readers give two answers, the block and a `rejected` flag: the flag is
 * set for a picture of a kind no brush may have, while data that cannot be read gives a null block
 * with the flag clear. Input comes by path or through a ByteReader, which moves along the bytes as
 * it reads, so a fresh one is made for another attempt. The blocks belong to the test, which frees
 * them.
 */
#include "bitmaps/dib/BmpFile.h"
#include "tests/unit/bitmaps/DibTesting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace dibtesting;

namespace {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Reads the lowest byte first: 36 04 00 00 in hex gives 0x436, or 1078. The last byte is made
// unsigned before the shift, as a value of 128 or more moved up by 24 would not fit an int. The
// caller must have four bytes left at `at`.
std::uint32_t Little32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

TEST(WriteBmpFile, WritesTheFileHeaderAndPackedDib)
{
    DibBlock block = MakeDib(128, 128, 8, [](int c, int r) { return static_cast<std::uint8_t>(c ^ r); });
    const std::string path = testing::TempDir() + "brush-round-trip.bmp";
    ASSERT_TRUE(WriteBmpFile(path, block));

    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    // 14 bytes of file header, 40 of info header, 256 * 4 = 1024 of colour table and 128 * 128 =
    // 16384 of pixels make 17462. Rows of 128 bytes need no padding. The pixels start at 14 + 40 +
    // 1024 = 1078, which is the offset checked below.
    ASSERT_EQ(bytes.size(), 17462u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Little32(bytes, 2), 17462u);
    EXPECT_EQ(Little32(bytes, 6), 0u);
    EXPECT_EQ(Little32(bytes, 10), 1078u);

    // Starts as the opposite of what is expected, so the check below proves that the loader
    // cleared it.
    bool rejected = true;
    DibBlock read = LoadBrushFile(path, rejected);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(rejected);
    std::vector<std::uint8_t> expected = BlockBytes(block);
    std::vector<std::uint8_t> actual = BlockBytes(read);
    // biClrUsed is filled in on reading; everything else comes back as written.
    actual[32] = expected[32];
    // The field takes bytes 32 to 35, but 256 fits in the lower two, so the upper two can stay in
    // the comparison.
    actual[33] = expected[33];
    EXPECT_EQ(actual, expected);
    platform::FreeBlock(read);
    platform::FreeBlock(block);
}

TEST(WriteBmpFile, RefusesWhatItCannotWrite)
{
    DibBlock block = MakeDib(4, 4, 8, [](int, int) { return 1; });
    EXPECT_FALSE(WriteBmpFile(testing::TempDir() + "no-such-folder/brush.bmp", block));
    {
        // The inner braces end the lock's life before the writer is handed the block. The header
        // is changed in a copy and put back whole.
        LockedBlock locked(block);
        BitmapInfoHeader header = HeaderOf(block);
        header.biSizeImage = 1 << 20;  // more than the block holds
        std::memcpy(locked.Data(), &header, sizeof header);
    }
    EXPECT_FALSE(WriteBmpFile(testing::TempDir() + "claims-too-much.bmp", block));
    platform::FreeBlock(block);
    EXPECT_FALSE(WriteBmpFile(testing::TempDir() + "nothing.bmp", nullptr));
}

TEST(LoadBrushFile, AcceptsOnlyEightBitUncompressedFullPalettes)
{
    const struct {
        const char* file;
        bool read;
        bool rejected;
        std::int32_t height;
    } cases[] = {
        {"brush-8bit-5x3.bmp", true, false, 3},
        {"brush-8bit-topdown.bmp", true, false, -3},
        {"brush-8bit-colors-zero.bmp", true, false, 3},
        {"brush-no-file-header.bmp", true, false, 3},
        {"core-header-8bit.bmp", true, false, 3},
        {"brush-v4-header.bmp", true, false, 3},
        {"brush-v5-header.bmp", true, false, 3},
        {"unknown-header-size.bmp", false, false, 0},
        {"reject-16-colors.bmp", false, true, 0},
        {"reject-rle8.bmp", false, true, 0},
        {"reject-24bit.bmp", false, true, 0},
        // No brush whatever the limits say: told, not passed over.
        {"reject-2bit.bmp", false, true, 0},
        {"reject-huge-24bit.bmp", false, true, 0},
        {"huge-colors-used.bmp", false, true, 0},
        {"truncated-pixels.bmp", false, false, 0},
        {"huge-dimensions.bmp", false, false, 0},
        {"small-size-image.bmp", false, false, 0},
        {"pixel-offset-past-end.bmp", false, false, 0},
        {"minimal-height-int-min.bmp", false, false, 0},
        {"no-such-file.bmp", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Set to the opposite of the expected answer, so a loader that leaves the flag alone fails
        // in either direction.
        bool rejected = !c.rejected;
        DibBlock block = LoadBrushFile(FixturePath(c.file), rejected);
        EXPECT_EQ(block != nullptr, c.read);
        EXPECT_EQ(rejected, c.rejected);
        if (!block)
            continue;
        const BitmapInfoHeader header = HeaderOf(block);
        // Whatever header the file had, core, V4 or V5, the block comes back with the plain
        // 40-byte one. A top-down file keeps its negative height.
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, 5);
        EXPECT_EQ(header.biHeight, c.height);
        EXPECT_EQ(header.biClrUsed, 256u);
        // Stored row r, column x holds (16 x + 40 r) & 255 in every accepted fixture.
        EXPECT_EQ(StoredRow(block, 1, 5), (std::vector<std::uint8_t>{40, 56, 72, 88, 104}));
        // A row of 5 bytes is padded to 8, and three rows make 24; the 1024 is the full table of
        // 256 four-byte entries. The size is the same for a height of -3.
        EXPECT_EQ(platform::BlockSize(block), 40u + 1024u + 24u);
        platform::FreeBlock(block);
    }
}

TEST(ReadDibFile, SpreadsACoreColourTable)
{
    const std::vector<std::uint8_t> bytes = ReadWholeFile(FixturePath("core-header-8bit.bmp"));
    ByteReader reader(bytes.data(), bytes.size());
    DibBlock block = ReadDibFile(reader);
    ASSERT_NE(block, nullptr);
    // The core header is 12 bytes and its table has three bytes an entry, 256 * 3 = 768. The
    // reader stops there, so the block holds no pixels yet.
    EXPECT_EQ(reader.Position(), 14u + 12u + 768u) << "left at the pixels";
    const BitmapInfoHeader header = HeaderOf(block);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biClrUsed, 256u);
    EXPECT_EQ(header.biClrImportant, 256u);
    EXPECT_EQ(header.biCompression, 0u);
    const std::vector<std::uint8_t> all = BlockBytes(block);
    ASSERT_EQ(all.size(), 40u + 1024u) << "header and colour table only";
    // Entries grow from three bytes to four, so entry 77 lands at 40 + 4 * 77 = 348 and reads 77,
    // 77, 178, 0: blue, green, red and the added zero byte.
    for (int i : {0, 1, 77, 255}) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(all[40 + 4 * i], i);
        EXPECT_EQ(all[40 + 4 * i + 1], i);
        EXPECT_EQ(all[40 + 4 * i + 2], 255 - i);
        EXPECT_EQ(all[40 + 4 * i + 3], 0);
    }
    platform::FreeBlock(block);
}

TEST(ReadBrushDib, RejectsEveryTruncationOfAGoodFile)
{
    for (const char* name : {"brush-8bit-5x3.bmp", "core-header-8bit.bmp", "brush-no-file-header.bmp"}) {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(FixturePath(name));
        ASSERT_FALSE(bytes.empty());
        // The loop includes both ends: an empty input, and the full length, which is the one that
        // must succeed. A shortened file counts as unreadable, not as the wrong kind of brush,
        // hence the flag stays clear throughout.
        for (std::size_t length = 0; length <= bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << name << " cut to " << length << " bytes");
            // An exact-size copy, so that a read past its end is a fault a
            // sanitizer build reports.
            std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            ByteReader reader(cut.data(), cut.size());
            bool rejected = true;
            DibBlock block = ReadBrushDib(reader, rejected);
            EXPECT_EQ(block != nullptr, length == bytes.size());
            EXPECT_FALSE(rejected);
            platform::FreeBlock(block);
        }
    }
}

TEST(ReadPackedDib, ReadsAResourceStyleDibWithoutFileHeader)
{
    DibBlock source = MakeDib(6, 2, 24, [](int b, int r) { return static_cast<std::uint8_t>(b + 100 * r); });
    const std::vector<std::uint8_t> bytes = BlockBytes(source);
    ByteReader reader(bytes.data(), bytes.size());
    DibBlock block = ReadPackedDib(reader);
    ASSERT_NE(block, nullptr);
    // At 24 bits there is no colour table, so the bytes are header and pixels alone, and the copy
    // must match them to the last padding byte.
    EXPECT_EQ(BlockBytes(block), bytes);
    platform::FreeBlock(block);
    platform::FreeBlock(source);
    EXPECT_EQ(LoadDibResource(nullptr, 31999), nullptr) << "no such bitmap";
}

TEST(ReadBrushDib, ReadsFuzzerFindsSafely)
{
    // Inputs the BMP fuzzer once broke the readers with, kept under their
    // case names: each is read (or refused) and what is read is used.
    std::vector<platform::DirectoryEntry> entries;
    ASSERT_TRUE(platform::ListDirectory(FixturePath(""), entries));
    int finds = 0;
    for (const platform::DirectoryEntry& entry : entries) {
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with the prefix.
        if (entry.name.rfind("crash-", 0) != 0 && entry.name.rfind("leak-", 0) != 0 &&
            entry.name.rfind("oom-", 0) != 0 && entry.name.rfind("timeout-", 0) != 0)
            continue;
        SCOPED_TRACE(entry.name);
        ++finds;
        const std::vector<std::uint8_t> bytes = ReadWholeFile(FixturePath(entry.name));
        for (int asBrush = 0; asBrush < 2; ++asBrush) {
            ByteReader reader(bytes.data(), bytes.size());
            bool rejected = false;
            DibBlock block = asBrush ? ReadBrushDib(reader, rejected) : ReadPackedDib(reader);
            if (!block)
                continue;
            // The results are not compared with anything; these calls walk the header and pixels,
            // so a block whose header claims more than it holds would be read or written out of
            // bounds here.
            GetDibInfo(block);
            FlipDibRows(block);
            platform::FreeBlock(ScaledDibCopy(block, 32, 32));
            platform::FreeBlock(block);
        }
    }
    // Without this the test would pass having read nothing, should the folder hold no such files.
    EXPECT_GT(finds, 0);
}
