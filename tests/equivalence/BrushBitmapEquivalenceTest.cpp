// The native build and both Windows modules read the same brush pixels: the
// bytes of the 45 built-in brushes, loaded as resource bitmaps, hash to one
// constant in every build.
#include "bitmaps/brush/BuiltInBrushes.h"
#include "platform/Platform.h"
#include "tests/support/Checksum.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// FNV-1a over every brush's packed DIB, in table order. Changes whenever the
// artwork's brushes change; update it together with tools/artwork.
constexpr std::uint64_t kBrushBitmapsChecksum = 0xa29c367eeb140c67ull;

TEST(BrushBitmapEquivalence, BuiltInBrushBytesMatchInEveryBuild)
{
    checksum::Fnv64 hash;
    for (const BuiltInBrush& brush : kBuiltInBrushes) {
        SCOPED_TRACE(brush.id);
        platform::MemoryBlock block = platform::LoadResourceBitmap(brush.id);
        ASSERT_NE(block, nullptr);
        // The header says how many bytes the DIB has; a resource block may be
        // rounded up beyond them.
        const auto* dib = static_cast<const unsigned char*>(platform::LockBlock(block));
        std::size_t width = dib[4] | dib[5] << 8, height = dib[8] | dib[9] << 8;
        std::size_t bytes = 40 + 1024 + (width + 3) / 4 * 4 * height;
        ASSERT_GE(platform::BlockSize(block), bytes);
        hash.Add(dib, bytes);
        platform::UnlockBlock(block);
        platform::FreeBlock(block);
    }
    EXPECT_EQ(hash.Value(), kBrushBitmapsChecksum) << std::hex << "0x" << hash.Value();
}

}  // namespace
