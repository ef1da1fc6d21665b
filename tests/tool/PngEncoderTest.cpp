// The tool's PNG encoder on pictures large enough for several slices and
// chunks: libpng reads back exactly the pixels written, at any number of
// threads, and the file is the same whatever the number; every row carries
// the filter a plain reading of the heuristic picks; and a write that fails
// stops the encoder where it failed.
#include "cli/PngEncoder.h"
#include "tests/tool/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <zlib.h>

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

// Bands of rows, each made for one of the five filters to win: noise
// about zero, which wraps to 255 and below (none), ramps along the row shifted at random from row to row
// (sub), noise repeated down the rows (up), values falling along the
// diagonal (average), a plane (Paeth). Transparency, when asked for, is
// made the same way.
cli::Picture Banded(int width, int height, bool withAlpha)
{
    cli::Picture picture;
    picture.color = filterhost::RgbImage(width, height);
    if (withAlpha)
        picture.alpha.resize(static_cast<std::size_t>(width) * height);
    std::uint32_t state = 99;
    auto random = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>(state >> 24);
    };
    std::vector<int> column(static_cast<std::size_t>(width) * 4);
    for (int& value : column)
        value = random();
    for (int y = 0; y < height; ++y) {
        const int shift = random();
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < (withAlpha ? 4 : 3); ++channel) {
                int value = 0;
                switch (y / 16 % 5) {
                case 0: value = random() % 5 - 2; break;
                case 1: value = 3 * x + shift + channel; break;
                case 2: value = column[static_cast<std::size_t>(x) * 4 + channel] + y; break;
                case 3: value = 5 * (x - y) + channel; break;
                case 4: value = 2 * x + 3 * y + 40 * channel; break;
                }
                std::uint8_t& sample = channel < 3 ? picture.color.Pixel(x, y)[channel]
                                                   : picture.alpha[static_cast<std::size_t>(y) * width + x];
                sample = static_cast<std::uint8_t>(value);
            }
    }
    return picture;
}

std::vector<std::uint8_t> Encoded(const cli::Picture& picture, int threads)
{
    std::vector<std::uint8_t> file;
    auto append = [&](const std::uint8_t* bytes, std::size_t count) {
        file.insert(file.end(), bytes, bytes + count);
        return true;
    };
    EXPECT_EQ(cli::EncodePng(picture, threads, append), cli::PngEncoding::Written);
    return file;
}

std::string Written(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::uint32_t BigEndian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// The filtered rows the file's IDAT chunks hold, inflated; empty if they
// do not inflate to exactly `length` bytes.
std::vector<std::uint8_t> FilteredRows(const std::vector<std::uint8_t>& file, std::size_t length)
{
    std::vector<std::uint8_t> stream;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::size_t chunkLength = BigEndian(&file[at]);
        if (std::memcmp(&file[at + 4], "IDAT", 4) == 0)
            stream.insert(stream.end(), &file[at + 8], &file[at + 8] + chunkLength);
        at += 12 + chunkLength;
    }
    std::vector<std::uint8_t> rows(length + 1);
    uLongf inflated = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &inflated, stream.data(), static_cast<uLong>(stream.size())) != Z_OK
        || inflated != length)
        return {};
    rows.resize(length);
    return rows;
}

// The picture's row y as the format stores it.
std::vector<std::uint8_t> RawRow(const cli::Picture& picture, int y)
{
    std::vector<std::uint8_t> row;
    for (int x = 0; x < picture.Width(); ++x) {
        row.insert(row.end(), picture.color.Pixel(x, y), picture.color.Pixel(x, y) + 3);
        if (picture.HasAlpha())
            row.push_back(picture.alpha[static_cast<std::size_t>(y) * picture.Width() + x]);
    }
    return row;
}

// The five filters written out one by one as the format defines them, and
// the one whose bytes, read as signed, sum to the least (the first of
// equal sums).
struct ReferenceFilter {
    int type = 0;
    std::vector<std::uint8_t> bytes;
};

ReferenceFilter ChooseReference(const std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>& above,
                                int pixelBytes)
{
    ReferenceFilter best;
    std::uint64_t bestSum = ~0ull;
    for (int type = 0; type < 5; ++type) {
        std::vector<std::uint8_t> bytes(row.size());
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int a = i >= static_cast<std::size_t>(pixelBytes) ? row[i - pixelBytes] : 0;
            const int b = above[i];
            const int c = i >= static_cast<std::size_t>(pixelBytes) ? above[i - pixelBytes] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const int predictions[5] = {0, a, b, (a + b) / 2, paeth};
            bytes[i] = static_cast<std::uint8_t>(row[i] - predictions[type]);
            sum += bytes[i] < 128 ? bytes[i] : 256 - bytes[i];
        }
        if (sum < bestSum) {
            bestSum = sum;
            best = {type, bytes};
        }
    }
    return best;
}

TEST(PngEncoder, LibpngReadsBackEveryPixelAtAnyNumberOfThreads)
{
    for (bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha ? "RGBA" : "RGB");
        // About 1.7 MB of rows: two slices and two data chunks.
        const cli::Picture picture = Noisy(700, 600, withAlpha);
        const std::vector<std::uint8_t> one = Encoded(picture, 1);
        ASSERT_FALSE(one.empty());
        for (int threads : {2, 7}) {
            const std::vector<std::uint8_t> many = Encoded(picture, threads);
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

TEST(PngEncoder, EachRowTakesTheFilterWithTheLeastSignedSum)
{
    for (bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha ? "RGBA" : "RGB");
        const int width = 601, height = 500;  // several slices
        const int pixelBytes = withAlpha ? 4 : 3;
        const cli::Picture picture = Banded(width, height, withAlpha);
        const std::size_t stride = static_cast<std::size_t>(width) * pixelBytes + 1;
        const std::vector<std::uint8_t> rows = FilteredRows(Encoded(picture, 4), stride * height);
        ASSERT_FALSE(rows.empty());
        std::array<int, 5> rowsOfType{};
        std::vector<std::uint8_t> above(stride - 1, 0);
        for (int y = 0; y < height; ++y) {
            const std::vector<std::uint8_t> row = RawRow(picture, y);
            const ReferenceFilter want = ChooseReference(row, above, pixelBytes);
            const std::uint8_t* got = &rows[static_cast<std::size_t>(y) * stride];
            ASSERT_EQ(got[0], want.type) << "row " << y;
            ASSERT_TRUE(std::equal(want.bytes.begin(), want.bytes.end(), got + 1)) << "row " << y;
            ++rowsOfType[want.type];
            above = row;
        }
        for (int type = 0; type < 5; ++type)
            EXPECT_GT(rowsOfType[type], 0) << "no row takes filter " << type;
    }
}

TEST(PngEncoder, StopsAtTheFirstWriteThatFails)
{
    const cli::Picture picture = Noisy(700, 600, false);
    const std::vector<std::uint8_t> whole = Encoded(picture, 1);
    // Into the signature, into the image data, the end chunk.
    for (std::size_t failingByte : {std::size_t{3}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(failingByte);
        std::vector<std::uint8_t> written;
        int callsAfterFailure = 0;
        bool failed = false;
        const cli::PngEncoding encoding = cli::EncodePng(picture, 7, [&](const std::uint8_t* bytes, std::size_t count) {
            callsAfterFailure += failed;
            failed = failed || written.size() + count > failingByte;
            if (!failed)
                written.insert(written.end(), bytes, bytes + count);
            return !failed;
        });
        EXPECT_EQ(encoding, cli::PngEncoding::WriteFailed);
        EXPECT_EQ(callsAfterFailure, 0);
        EXPECT_LE(written.size(), failingByte);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), whole.begin()));
    }
}

}  // namespace
