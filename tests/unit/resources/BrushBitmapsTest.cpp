// The built-in brushes embedded in the native build: the same packed DIBs
// that the Windows modules carry as bitmap resources.
#include "tests/unit/resources/ExpectedBrushes.h"

#include "bitmaps/brush/BuiltInBrushes.h"
#include "platform/EmbeddedResources.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

// CheckBrushDib answers with an empty string for a sound picture, so comparing with "" makes a
// failure print what is wrong and the trace print which brush it was.
TEST(BrushBitmaps, EveryBuiltInBrushIsAGrayMaskOfItsSize)
{
    for (const ExpectedBrush& brush : kExpectedBrushes) {
        SCOPED_TRACE(brush.id);
        std::size_t bytes = 0;
        const unsigned char* dib = platform::EmbeddedBitmap(brush.id, bytes);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(CheckBrushDib(dib, bytes, brush), "");
    }
}

TEST(BrushBitmaps, LoadsAsAResourceBitmapOfTheSameBytes)
{
    for (const ExpectedBrush& brush : kExpectedBrushes) {
        SCOPED_TRACE(brush.id);
        std::size_t bytes = 0;
        const unsigned char* dib = platform::EmbeddedBitmap(brush.id, bytes);
        platform::MemoryBlock block = platform::LoadResourceBitmap(brush.id);
        ASSERT_NE(block, nullptr);
        // The block may be larger than the resource, so the size check is a lower bound and just
        // the first `bytes` bytes are compared.
        ASSERT_GE(platform::BlockSize(block), bytes);
        EXPECT_EQ(std::memcmp(platform::LockBlock(block), dib, bytes), 0);
        platform::UnlockBlock(block);
        platform::FreeBlock(block);
    }
}

TEST(BrushBitmaps, IdsOutsideTheTableHaveNoBitmap)
{
    // 99, 108, 279 and 317 are the neighbours of the two id ranges in kExpectedBrushes, 100 to 107
    // and 280 to 316.
    for (int id : {0, 99, 108, 279, 317, -1}) {
        SCOPED_TRACE(id);
        // Starts at 1 so that the 0 expected below must have been written by the call.
        std::size_t bytes = 1;
        EXPECT_EQ(platform::EmbeddedBitmap(id, bytes), nullptr);
        EXPECT_EQ(bytes, 0u);
    }
}

// No two brushes are the same picture.
TEST(BrushBitmaps, EveryBrushIsItsOwnPicture)
{
    for (std::size_t i = 0; i < std::size(kExpectedBrushes); ++i)
        for (std::size_t j = i + 1; j < std::size(kExpectedBrushes); ++j) {
            std::size_t a = 0, b = 0;
            const unsigned char* first = platform::EmbeddedBitmap(kExpectedBrushes[i].id, a);
            const unsigned char* second = platform::EmbeddedBitmap(kExpectedBrushes[j].id, b);
            ASSERT_TRUE(first && second);
            // Equal lengths are required first, which keeps memcmp inside both pictures when their
            // sizes differ, as with the 32 x 32 and 128 x 128 brushes.
            EXPECT_FALSE(a == b && std::memcmp(first, second, a) == 0)
                << kExpectedBrushes[i].id << " and " << kExpectedBrushes[j].id;
        }
}

}  // namespace
