// The tool's PNG encoder on pictures large enough for several slices and
// chunks: libpng reads back exactly the pixels written, at any number of
// threads, and the file is the same whatever the number.
#include "cli/PngEncoder.h"
#include "tests/tool/TestPictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

cli::Picture Noisy(int width, int height, bool withAlpha)
{
    cli::Picture picture;
    picture.color = filterhost::RgbImage(width, height);
    std::uint32_t state = 12345;
    for (std::uint8_t& sample : picture.color.pixels) {
        state = state * 1103515245u + 12345u;
        sample = static_cast<std::uint8_t>((state >> 24) & 0x3F);  // noise over a few levels
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.color.Pixel(x, y)[0] = static_cast<std::uint8_t>(picture.color.Pixel(x, y)[0] + x);
    if (withAlpha) {
        picture.alpha.resize(static_cast<std::size_t>(width) * height);
        for (std::size_t i = 0; i < picture.alpha.size(); ++i)
            picture.alpha[i] = static_cast<std::uint8_t>(i * 7);
    }
    return picture;
}

std::string Written(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(PngEncoder, LibpngReadsBackEveryPixelAtAnyNumberOfThreads)
{
    for (bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha ? "RGBA" : "RGB");
        // About 1.7 MB of rows: two slices and two data chunks.
        const cli::Picture picture = Noisy(700, 600, withAlpha);
        const std::vector<std::uint8_t> one = cli::EncodePng(picture, 1);
        ASSERT_FALSE(one.empty());
        for (int threads : {2, 7}) {
            const std::vector<std::uint8_t> many = cli::EncodePng(picture, threads);
            EXPECT_EQ(many, one) << threads << " threads";
        }
        const std::string path = Written(one, "corvelle-encoder.png");
        const RawPicture read = ReadPngFile(path);
        std::remove(path.c_str());
        ASSERT_EQ(read.width, 700);
        ASSERT_EQ(read.height, 600);
        ASSERT_EQ(read.channels, withAlpha ? 4 : 3);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 700; ++x) {
                const std::uint8_t* got = read.At(x, y);
                const std::uint8_t* want = picture.color.Pixel(x, y);
                ASSERT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2]) << x << "," << y;
                if (withAlpha) {
                    ASSERT_EQ(got[3], picture.alpha[static_cast<std::size_t>(y) * 700 + x]) << x << "," << y;
                }
            }
    }
}

}  // namespace
