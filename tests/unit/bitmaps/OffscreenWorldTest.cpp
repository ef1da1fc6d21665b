/*
 * Checks the life of offscreen worlds: they are created, resized or wrapped around an existing
 * DIB, locked so that their pixels can be read, then unlocked and disposed. Pixel addresses are
 * read only between locking and unlocking. Ownership is part of what is tested: a world that wraps
 * a DIB frees it on disposal, while a refused DIB stays with the caller. Failed creation must
 * leave a null pointer, also when memory runs out halfway.
 */
#include "bitmaps/dib/OffscreenWorld.h"
#include "tests/support/ResultPrinting.h"
#include "tests/unit/bitmaps/DibTesting.h"

#include <gtest/gtest.h>

using namespace dibtesting;

TEST(NewWorld, MakesDarkGrayTopDownPixels)
{
    // Row sizes are rounded up to four bytes: 10 pixels of 3 bytes take 30 and get 32, 3 pixels of
    // 2 bytes take 6 and get 8. The 16-bit value is 0x2108, which is 8 << 10 | 8 << 5 | 8, stored
    // low byte first.
    const struct {
        std::int32_t bytesPerPixel, width, rowBytes;
        std::vector<std::uint8_t> pixel;
    } cases[] = {
        {4, 10, 40, {64, 64, 64, 0}},
        {3, 10, 32, {64, 64, 64}},
        {2, 3, 8, {0x08, 0x21}},  // 5-5-5: 8 in each field
        {1, 5, 8, {64}},          // index 64 of a gray colour table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytesPerPixel << " bytes per pixel");
        GraphicsPort* world = nullptr;
        // The order is top, left, bottom, right. The corner is away from zero so that the height
        // of 10 must come from 15 - 5 and not from the bottom edge alone.
        const QDRect bounds{5, 7, 15, static_cast<std::int16_t>(7 + c.width)};
        ASSERT_EQ(NewWorld(world, bounds, c.bytesPerPixel), Result::kNoError);
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(WorldRowBytes(world), c.rowBytes);
        const PixMapRecord* record = PixMapOf(world);
        // The record keeps a flag in the same field as the row size, so the plain byte count is
        // read through WorldRowBytes.
        EXPECT_EQ(record->rowBytes & kRowBytesFlag, kRowBytesFlag);
        EXPECT_EQ(record->pixelSize, c.bytesPerPixel * 8);
        EXPECT_EQ(record->bounds.left, 7);
        EXPECT_EQ(world->bounds.bottom, 15);
        EXPECT_EQ(HeaderOf(world->dib).biHeight, -10) << "new worlds are top-down";

        ASSERT_EQ(LockWorldPixels(world), Result::kNoError);
        const std::size_t pixelBytes = c.pixel.size();
        // First and last row with first and last column reach the four corners, which catches a
        // fill that stops short or a wrong row size.
        for (int row : {0, 9})
            for (int column : {0, c.width - 1}) {
                const std::uint8_t* pixel = record->baseAddress + row * c.rowBytes + column * pixelBytes;
                EXPECT_EQ(std::vector<std::uint8_t>(pixel, pixel + pixelBytes), c.pixel);
            }
        if (c.bytesPerPixel == 1) {
            // The colour table lies directly before the pixels, 256 entries of 4 bytes, so entry
            // 64 is 256 bytes into those 1024.
            const std::uint8_t* entry = record->baseAddress - 1024 + 64 * 4;
            EXPECT_EQ(std::vector<std::uint8_t>(entry, entry + 3), (std::vector<std::uint8_t>{64, 64, 64}));
        }
        UnlockWorldPixels(world);
        DisposeWorld(world);
        EXPECT_EQ(world, nullptr);
    }
}

TEST(NewWorld, RefusesSizesItCannotDescribe)
{
    const struct {
        QDRect bounds;
        std::int32_t bytesPerPixel;
    } cases[] = {
        {{0, 0, 10, 10}, 0},
        {{0, 0, 10, 10}, 5},
        {{0, 10, 10, 0}, 4},     // negative width
        {{0, 0, 10, 4096}, 4},   // 16384 bytes a row: more than the 14-bit field holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounds.right << " wide, " << c.bytesPerPixel << " bytes");
        // Starts as a non-null value that is not a world, so the null check proves that a failing
        // NewWorld clears the pointer itself.
        GraphicsPort* world = reinterpret_cast<GraphicsPort*>(&world);
        EXPECT_EQ(NewWorld(world, c.bounds, c.bytesPerPixel), Result::kOutOfMemory);
        EXPECT_EQ(world, nullptr);
    }
    GraphicsPort* world = nullptr;
    EXPECT_EQ(NewWorld(world, QDRect{0, 0, 2, 4095}, 4), Result::kNoError) << "16380 bytes a row still fit";
    DisposeWorld(world);
    DisposeWorld(world);  // a null world is left alone
}

TEST(NewWorld, LeavesNothingWhenMemoryRunsOut)
{
    // Every budget short of what a world needs fails at some allocation step.
    std::int64_t budget = 0;
    for (;; budget += 8) {
        SCOPED_TRACE(testing::Message() << "budget " << budget);
        // Ends the loop if no budget ever suffices.
        ASSERT_LT(budget, 4096);
        platform::SetAllocationBudget(budget);
        GraphicsPort* world = nullptr;
        const Result result = NewWorld(world, QDRect{0, 0, 10, 10}, 4);
        // Put back before the result is looked at, so the limit covers the NewWorld call and not
        // the checks or the disposal.
        platform::SetAllocationBudget(-1);
        if (result == Result::kNoError) {
            DisposeWorld(world);
            break;
        }
        EXPECT_EQ(result, Result::kOutOfMemory);
        EXPECT_EQ(world, nullptr);
    }
    // Ten rows of 40 bytes and the 40-byte header make 440.
    EXPECT_GT(budget, 440) << "the pixels alone take 440 bytes";
}

TEST(ReplaceWorld, MakesANewWorldOfTheNewSize)
{
    GraphicsPort* world = nullptr;
    ASSERT_EQ(NewWorld(world, QDRect{0, 0, 4, 4}, 4), Result::kNoError);
    ASSERT_EQ(ReplaceWorld(world, QDRect{0, 0, 3, 20}, 3), Result::kNoError);
    EXPECT_EQ(WorldRowBytes(world), 60);
    EXPECT_EQ(world->bounds.right, 20);
    DisposeWorld(world);
}

TEST(WorldFromDib, WrapsTheDibWithItsSizeAndDepth)
{
    DibBlock dib = MakeDib(128, 128, 8, [](int c, int r) { return static_cast<std::uint8_t>(c + r); });
    GraphicsPort* world = WorldFromDib(dib);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->bounds.top, 0);
    EXPECT_EQ(world->bounds.left, 0);
    EXPECT_EQ(world->bounds.bottom, 128);
    EXPECT_EQ(world->bounds.right, 128);
    EXPECT_EQ(PixMapOf(world)->pixelSize, 8);
    // The world holds the very block it was given, not a copy.
    EXPECT_EQ(world->dib, dib);
    ASSERT_EQ(LockWorldPixels(world), Result::kNoError);
    const std::uint8_t* base = PixMapOf(world)->baseAddress;
    EXPECT_EQ(base[3 * 128 + 5], 8) << "stored row 3, column 5";
    UnlockWorldPixels(world);
    DisposeWorld(world);  // frees the DIB too (the leak checker of the sanitizer build watches)
}

TEST(WorldFromDib, RefusesDibsItCannotDescribe)
{
    DibBlock wide = MakeDib(5000, 2, 32, [](int, int) { return 0; });  // 20000 bytes a row
    EXPECT_EQ(WorldFromDib(wide), nullptr);
    // A refused DIB still belongs to the test, which therefore frees it.
    platform::FreeBlock(wide);

    DibBlock rle = MakeDib(4, 4, 8, [](int, int) { return 0; });
    {
        // The inner scope releases this lock before WorldFromDib sees the block.
        LockedBlock locked(rle);
        BitmapInfoHeader header = HeaderOf(rle);
        header.biCompression = kCompressionRle8;
        std::memcpy(locked.Data(), &header, sizeof header);
    }
    EXPECT_EQ(WorldFromDib(rle), nullptr);
    platform::FreeBlock(rle);
    EXPECT_EQ(WorldFromDib(nullptr), nullptr);
}
