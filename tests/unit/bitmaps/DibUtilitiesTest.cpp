/*
 * Checks the packed DIB helpers on small blocks whose bytes follow a known pattern, so a misplaced
 * row or column shows up as a wrong value. The header tests work on plain structs, while the
 * others build a block, let the helper read or change it, and compare stored rows or the header
 * afterwards. Rows are padded to four bytes, and a negative height means top-down storage with the
 * same number of rows. A block belongs to the test that made it and is released with
 * platform::FreeBlock, copies included.
 */
#include "bitmaps/dib/DibUtilities.h"
#include "tests/unit/bitmaps/DibTesting.h"

#include <gtest/gtest.h>

using namespace dibtesting;

TEST(InitDibHeader, RoundsTheBitCountUpToADepth)
{
    // A request goes up to the next of 1, 4, 8, 16, 24 and 32 bits. Above 32 it falls back to 24,
    // and zero or a negative request gives 1.
    const struct {
        std::int32_t requested, depth;
    } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 4}, {4, 4}, {5, 8}, {9, 16}, {17, 24}, {24, 24}, {25, 32}, {33, 24}, {64, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "requested " << c.requested);
        BitmapInfoHeader header;
        InitDibHeader(header, 10, -3, c.requested);
        EXPECT_EQ(header.biBitCount, c.depth);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biPlanes, 1);
        // The height of -3 counts as three rows. At 24 bits a row of 10 pixels is 240 bits,
        // rounded up to 32 bytes, which makes 96 bytes in total.
        EXPECT_EQ(header.biSizeImage, static_cast<std::uint32_t>((c.depth * 10 + 31) / 32 * 4 * 3));
        EXPECT_EQ(header.biClrUsed, 0u);
    }
}

TEST(DibColorCount, FollowsTheHeaderKindAndDepth)
{
    // With the 40-byte header a nonzero used count replaces the default for the depth, even at 24
    // bits, and an entry takes four bytes. With the 12-byte header the used count is ignored and
    // an entry takes three bytes, so 256 colours need 768.
    const struct {
        std::uint32_t size, bits, used, count, tableBytes;
    } cases[] = {
        {40, 1, 0, 2, 8}, {40, 4, 0, 16, 64}, {40, 8, 0, 256, 1024}, {40, 24, 0, 0, 0}, {40, 8, 16, 16, 64},
        {40, 24, 5, 5, 20}, {12, 8, 16, 256, 768}, {12, 4, 0, 16, 48}, {12, 24, 7, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "header " << c.size << ", " << c.bits << " bits, used " << c.used);
        BitmapInfoHeader header{};
        header.biSize = c.size;
        header.biBitCount = static_cast<std::uint16_t>(c.bits);
        header.biClrUsed = c.used;
        EXPECT_EQ(DibColorCount(header), c.count);
        EXPECT_EQ(DibColorTableSize(header), c.tableBytes);
    }
}

TEST(DibImageSize, MeasuresTopDownRowsLikeBottomUpOnes)
{
    BitmapInfoHeader header{};
    header.biSize = 40;
    header.biWidth = 5;
    header.biBitCount = 8;
    // Five 8-bit pixels are padded to 8 bytes, and three rows make 24 in either direction. A
    // negative product here would corrupt later size sums.
    header.biHeight = -3;
    EXPECT_EQ(DibImageSize(header), 24);
    header.biHeight = 3;
    EXPECT_EQ(DibImageSize(header), 24);
    // A size already stored in the header is taken as it is, even where it differs from the
    // computed 24.
    header.biSizeImage = 30;
    EXPECT_EQ(DibImageSize(header), 30);
}

TEST(NewDib, MakesRoomForTableAndPixels)
{
    DibBlock block = NewDib(10, -4, 8);
    ASSERT_NE(block, nullptr);
    // The parts are the 40-byte header, 256 colour entries of four bytes, and four rows of 10
    // pixels padded to 12 bytes.
    EXPECT_EQ(platform::BlockSize(block), 40u + 1024u + 12u * 4u);
    const DibBounds bounds = GetDibInfo(block);
    EXPECT_EQ(bounds.right, 10);
    // The bounds report the height without its sign.
    EXPECT_EQ(bounds.bottom, 4);
    platform::FreeBlock(block);

    // Sizes that are refused give null, so there is no block to free.
    EXPECT_EQ(NewDib(-1, 4, 8), nullptr);
    EXPECT_EQ(NewDib(40000, 4, 8), nullptr);
}

TEST(ReadDibHeader, FillsDerivedSizes)
{
    DibBlock block = MakeDib(5, 3, 8, [](int, int) { return 1; });
    {
        // HeaderOf locks the same block again while this lock is held, so locks have to nest. The
        // inner scope ends the outer lock before the function under test runs.
        LockedBlock locked(block);
        BitmapInfoHeader header = HeaderOf(block);
        header.biSizeImage = 0;
        std::memcpy(locked.Data(), &header, sizeof header);
    }
    BitmapInfoHeader header{};
    ASSERT_TRUE(ReadDibHeader(block, header));
    // The zeroed size is computed again as 8 bytes times 3 rows, and the colour count is filled in
    // from the depth.
    EXPECT_EQ(header.biSizeImage, 24u);
    EXPECT_EQ(header.biClrUsed, 256u);
    EXPECT_EQ(HeaderOf(block).biSizeImage, 0u) << "the block itself is not changed";
    platform::FreeBlock(block);
    EXPECT_FALSE(ReadDibHeader(nullptr, header));
}

TEST(FlipDibRows, TwiceRestoresTheBlock)
{
    for (std::int32_t bits : {1, 4, 8, 24, 32}) {
        for (std::int32_t height : {1, 2, 5, -4}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, height " << height);
            // The row term of 31 gives neighbouring rows different bytes, so a flip that moves
            // nothing or moves part of a row is noticed.
            DibBlock block = MakeDib(7, height, bits, [](int b, int r) { return static_cast<std::uint8_t>(b * 7 + r * 31); });
            // This counts pixel bytes without the padding: 7 pixels take 1 byte at 1 bit and 21
            // bytes at 24 bits.
            const std::size_t rowBytes = static_cast<std::size_t>((bits * 7 + 7) / 8);
            const std::int32_t rows = height < 0 ? -height : height;
            const std::vector<std::uint8_t> before = BlockBytes(block);
            const std::vector<std::uint8_t> lastRow = StoredRow(block, rows - 1, rowBytes);
            ASSERT_TRUE(FlipDibRows(block));
            // Reversing the stored rows and negating the height together keep the picture the same
            // way up. Changing just one of them would turn it over.
            EXPECT_EQ(HeaderOf(block).biHeight, -height);
            EXPECT_EQ(StoredRow(block, 0, rowBytes), lastRow) << "whole rows change places at every depth";
            ASSERT_TRUE(FlipDibRows(block));
            // The comparison covers the header, the colour table and the padding as well as the
            // pixels.
            EXPECT_EQ(BlockBytes(block), before);
            platform::FreeBlock(block);
        }
    }
}

TEST(FlipDibRows, RefusesRowsThatDoNotFitTheBlock)
{
    DibBlock block = MakeDib(5, 3, 8, [](int, int) { return 9; });
    {
        LockedBlock locked(block);
        BitmapInfoHeader header = HeaderOf(block);
        // 300 rows of 8 bytes need 2400 bytes, but the block has room for 24 bytes of pixels after
        // the header and table.
        header.biHeight = 300;  // claims far more rows than the block holds
        std::memcpy(locked.Data(), &header, sizeof header);
    }
    EXPECT_FALSE(FlipDibRows(block));
    // A refused flip must leave the header alone, because a changed sign without moved rows would
    // describe another picture.
    EXPECT_EQ(HeaderOf(block).biHeight, 300);
    platform::FreeBlock(block);
}

TEST(ScaledDibCopy, MapsRowsAndColumnsToTheNearestSource)
{
    // Source column c holds 10 c, row r adds r: the copy shows which it took.
    DibBlock source = MakeDib(5, -3, 8, [](int c, int r) { return static_cast<std::uint8_t>(10 * c + r); });
    // The step is (source size - 1) / (copy size - 1), so the first and last source rows and
    // columns are both taken.
    DibBlock copy = ScaledDibCopy(source, 3, 2);
    ASSERT_NE(copy, nullptr);
    const BitmapInfoHeader header = HeaderOf(copy);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, -2) << "a top-down source gives a top-down copy";
    EXPECT_EQ(header.biClrUsed, 0u);
    // Three 8-bit pixels are padded to 4 bytes, and there are two rows.
    EXPECT_EQ(header.biSizeImage, 8u);
    // Columns floor(j × 4 / 2 + 0.5) = 0, 2, 4; rows floor(i × 2 / 1 + 0.5) = 0, 2.
    EXPECT_EQ(StoredRow(copy, 0, 3), (std::vector<std::uint8_t>{0, 20, 40}));
    EXPECT_EQ(StoredRow(copy, 1, 3), (std::vector<std::uint8_t>{2, 22, 42}));
    platform::FreeBlock(copy);
    platform::FreeBlock(source);
}

TEST(ScaledDibCopy, HandlesEachDepth)
{
    // The 16-bit depth is the one refused here, and the refusal is a null result.
    const struct {
        std::int32_t bits;
        bool copies;
    } cases[] = {{1, true}, {4, true}, {8, true}, {16, false}, {24, true}, {32, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits");
        DibBlock source = MakeDib(4, 2, c.bits, [](int b, int r) { return static_cast<std::uint8_t>(0x11 * (b + 1) + r); });
        DibBlock copy = ScaledDibCopy(source, 2, 2);
        ASSERT_EQ(copy != nullptr, c.copies);
        if (copy) {
            const std::size_t bytes = static_cast<std::size_t>((c.bits * 2 + 7) / 8);
            std::vector<std::uint8_t> expected;
            switch (c.bits) {
            case 1: expected = {0}; break;                    // one bit: all zero
            case 4: expected = {0x12}; break;                 // nibbles of columns 0 and 3: 1 and 2
            case 8: expected = {0x11, 0x44}; break;
            default:
                // Whole pixels are copied from columns 0 and 3. At 24 bits column 3 starts at byte
                // 9, whose value is 0x11 * 10 = 0xAA. At 32 bits the last byte would be 0x110, and
                // the cast wraps it to 0x10 just as the pattern did.
                for (int column : {0, 3})
                    for (int b = 0; b < c.bits / 8; ++b)
                        expected.push_back(static_cast<std::uint8_t>(0x11 * (column * c.bits / 8 + b + 1)));
            }
            EXPECT_EQ(StoredRow(copy, 0, bytes), expected);
            platform::FreeBlock(copy);
        }
        platform::FreeBlock(source);
    }
}

TEST(ScaledDibCopy, LimitsTheSizeTo128)
{
    DibBlock source = MakeDib(300, 300, 8, [](int c, int) { return static_cast<std::uint8_t>(c); });
    DibBlock copy = ScaledDibCopy(source, 200, 200);
    ASSERT_NE(copy, nullptr);
    // Both sides were asked for as 200 and are cut to 128. The call still succeeds, so callers
    // have to read the real size from the copy.
    EXPECT_EQ(GetDibInfo(copy).right, 128);
    EXPECT_EQ(GetDibInfo(copy).bottom, 128);
    platform::FreeBlock(copy);

    // With a single row or column the divisor copy size - 1 would be zero, so this case needs its
    // own handling.
    DibBlock single = ScaledDibCopy(source, 1, 1);
    ASSERT_NE(single, nullptr) << "one column or row takes the first source one";
    EXPECT_EQ(StoredRow(single, 0, 1), std::vector<std::uint8_t>{0});
    platform::FreeBlock(single);
    // A side of zero gives no copy at all.
    EXPECT_EQ(ScaledDibCopy(source, 0, 5), nullptr);
    platform::FreeBlock(source);
}
