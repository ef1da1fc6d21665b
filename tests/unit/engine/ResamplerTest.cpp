/*
 * Runs ResampleImage over small pictures held in vectors and checks the pixels, the order in which
 * finished rows are reported and the result codes; the last test reads the weight tables directly.
 * A Picture serves as source or destination: PictureLine hands out its rows, and RecordRow or
 * StopAfterRow notes the destination's finished rows in rowsDone. The Resample helper joins these
 * callbacks for two whole pictures, so a test names just the mode and the callbacks it wants to
 * change. Expected pixels are worked by hand or come from a second run with one byte per pixel.
 */
#include "engine/Resampler.h"
#include "engine/WeightTable.h"
#include "host/memory/Handles.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A picture of interleaved pixels in a vector, reached through the line
// callbacks; it records the rows it hands out and the rows reported done.
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pixelBytes = 1;
    std::vector<std::uint8_t> bytes;
    // The default of -1 changes nothing, because PictureLine already returns null for negative
    // rows.
    std::int32_t missingRow = -1;  // this row returns none
    std::vector<std::int32_t> rowsDone;

    Picture(std::int32_t w, std::int32_t h, std::int32_t n, std::vector<std::uint8_t> data = {})
        : width(w), height(h), pixelBytes(n), bytes(std::move(data))
    {
        // Bytes beyond the given data become 0xEE, so a destination byte that was not written can
        // be told from a result; the mode 0 check relies on it. Widening the first factor makes
        // the whole product std::size_t.
        bytes.resize(static_cast<std::size_t>(w) * h * n, 0xEE);
    }
    std::uint8_t At(std::int32_t column, std::int32_t row, std::int32_t b = 0) const
    {
        // Rows follow each other without padding. With 4 columns of 3 bytes, byte 1 of column 2 in
        // row 1 is at (1 * 4 + 2) * 3 + 1 = 19. Nothing is range checked here.
        return bytes[(static_cast<std::size_t>(row) * width + column) * pixelBytes + b];
    }
};

// Serves source and destination alike, so data must point to a Picture. The returned pointer goes
// into the vector itself, which must not be resized during a run. A null return is what leads to
// the two missing-line result codes.
std::uint8_t* PictureLine(std::int32_t row, void* data)
{
    auto* picture = static_cast<Picture*>(data);
    if (row < 0 || row >= picture->height || row == picture->missingRow)
        return nullptr;
    return picture->bytes.data() + static_cast<std::size_t>(row) * picture->width * picture->pixelBytes;
}

// Here data is the destination picture. Returning 0 lets the run go on to the next row.
std::int32_t RecordRow(std::uint8_t*, std::int32_t row, void* data)
{
    static_cast<Picture*>(data)->rowsDone.push_back(row);
    return 0;
}

// The non-zero return ends the run after the first reported row, with a result code of its own.
std::int32_t StopAfterRow(std::uint8_t*, std::int32_t row, void* data)
{
    static_cast<Picture*>(data)->rowsDone.push_back(row);
    return 1;
}

// The abort callback takes no argument, so its calls are counted in a global, which a test has to
// set to 0 before it counts.
int gAbortCalls = 0;
std::int32_t AbortAtOnce()
{
    ++gAbortCalls;
    return 1;
}

// The pixel size is taken from the source alone, so both pictures must be made with the same
// pixelBytes.
std::int16_t Resample(Picture& source, Picture& destination, std::int16_t mode,
                      ResampleLineDone lineDone = RecordRow, ResampleAbort abort = nullptr)
{
    return ResampleImage(0, 0, source.width, source.height, 0, 0, destination.width, destination.height,
                         source.pixelBytes, PictureLine, PictureLine, mode, lineDone, &source, &destination, abort);
}

std::vector<std::uint8_t> Row(const Picture& picture, std::int32_t row)
{
    std::vector<std::uint8_t> values;
    for (std::int32_t column = 0; column < picture.width; ++column)
        values.push_back(picture.At(column, row));
    return values;
}

std::vector<std::uint8_t> Column(const Picture& picture, std::int32_t column)
{
    std::vector<std::uint8_t> values;
    for (std::int32_t row = 0; row < picture.height; ++row)
        values.push_back(picture.At(column, row));
    return values;
}

}  // namespace

TEST(ResampleImage, GivesTheWorkedLinesInBothDirections)
{
    const struct {
        const char* name;
        std::int16_t mode;
        std::vector<std::uint8_t> source;
        std::int32_t destinationCount;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"enlarge 2 to 5", kResampleLinear, {0, 255}, 5, {0, 64, 128, 191, 255}},
        {"reduce 4 to 2", kResampleLinear, {10, 20, 30, 40}, 2, {15, 35}},
        {"reduce 3 to 2", kResampleLinear, {0, 90, 180}, 2, {30, 150}},
        {"keep 3", kResampleLinear, {7, 8, 9}, 3, {7, 8, 9}},
        {"nearest reduce 4 to 2", kResampleNearest, {10, 20, 30, 40}, 2, {10, 30}},
        {"nearest enlarge 2 to 5", kResampleNearest, {10, 20}, 5, {10, 10, 10, 20, 20}},
        {"enlarge 4 to 5", kResampleLinear, {0, 100, 200, 40}, 5, {0, 75, 150, 160, 40}},
    };
    for (const auto& c : cases) {
        const std::int32_t n = static_cast<std::int32_t>(c.source.size());
        {
            SCOPED_TRACE(testing::Message() << c.name << ", a row");
            Picture source(n, 1, 1, c.source);
            Picture destination(c.destinationCount, 1, 1);
            EXPECT_EQ(Resample(source, destination, c.mode), kResampleDone);
            EXPECT_EQ(Row(destination, 0), c.expected);
        }
        {
            SCOPED_TRACE(testing::Message() << c.name << ", a column");
            Picture source(1, n, 1, c.source);
            Picture destination(1, c.destinationCount, 1);
            EXPECT_EQ(Resample(source, destination, c.mode), kResampleDone);
            EXPECT_EQ(Column(destination, 0), c.expected);
            // Checks the number of reported rows and not their order, which differs between
            // enlarging and reducing.
            EXPECT_EQ(destination.rowsDone.size(), static_cast<std::size_t>(c.destinationCount));
        }
    }
}

// A lineDone callback cannot count on rising row numbers: when the height grows, the last row is
// reported second.
TEST(ResampleImage, EnlargesRowsFromBothEndsTowardTheMiddle)
{
    Picture source(1, 2, 1, {0, 255});
    Picture destination(1, 5, 1);
    ASSERT_EQ(Resample(source, destination, kResampleLinear), kResampleDone);
    EXPECT_EQ(destination.rowsDone, (std::vector<std::int32_t>{0, 4, 1, 3, 2}));

    Picture reduced(1, 2, 1);
    Picture tall(1, 4, 1, {1, 2, 3, 4});
    ASSERT_EQ(Resample(tall, reduced, kResampleLinear), kResampleDone);
    EXPECT_EQ(reduced.rowsDone, (std::vector<std::int32_t>{0, 1})) << "every other pass runs top down";
}

TEST(ResampleImage, TreatsEveryPixelByteAsItsOwnChannel)
{
    // Each byte of an n-byte pixel must come out as if that channel were
    // resampled alone: the loops for 1, 2, 3, 4 and any other size agree.
    const std::int32_t sizes[][4] = {{7, 5, 3, 9}, {5, 7, 9, 3}, {6, 6, 4, 11}, {9, 4, 9, 4}, {1, 3, 1, 2}, {3, 1, 5, 1}};
    for (std::int16_t mode : {kResampleNearest, kResampleLinear, kResampleCosine}) {
        for (const auto& size : sizes) {
            // 255 is the largest size accepted; 256 gives kResamplePixelSize in the result code
            // test.
            for (std::int32_t n : {2, 3, 4, 5, 255}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << size[0] << "x" << size[1] << " to "
                                                << size[2] << "x" << size[3] << ", " << n << " bytes");
                Picture source(size[0], size[1], n);
                // The second term adds a jump at every eighth byte, so the picture is not a plain
                // ramp; the cast wraps the sum into a byte.
                for (std::size_t i = 0; i < source.bytes.size(); ++i)
                    source.bytes[i] = static_cast<std::uint8_t>(i * 37 + (i >> 3) * 11);
                Picture destination(size[2], size[3], n);
                ASSERT_EQ(Resample(source, destination, mode), kResampleDone);
                // First, middle and last byte of the pixel. For 2 bytes the last two choices are
                // the same one.
                for (std::int32_t b : {0, n / 2, n - 1}) {
                    Picture channel(size[0], size[1], 1);
                    for (std::int32_t row = 0; row < size[1]; ++row)
                        for (std::int32_t column = 0; column < size[0]; ++column)
                            channel.bytes[static_cast<std::size_t>(row) * size[0] + column] = source.At(column, row, b);
                    Picture alone(size[2], size[3], 1);
                    ASSERT_EQ(Resample(channel, alone, mode), kResampleDone);
                    for (std::int32_t row = 0; row < size[3]; ++row)
                        for (std::int32_t column = 0; column < size[2]; ++column)
                            ASSERT_EQ(destination.At(column, row, b), alone.At(column, row))
                                << "byte " << b << " at " << column << ", " << row;
                }
            }
        }
    }
}

TEST(ResampleImage, ReportsEveryResultCode)
{
    Picture source(4, 4, 1, std::vector<std::uint8_t>(16, 9));
    {
        Picture destination(2, 2, 1);
        EXPECT_EQ(Resample(source, destination, kResampleNothing), kResampleDone);
        EXPECT_EQ(destination.At(0, 0), 0xEE) << "mode 0 does nothing";
    }
    {
        Picture destination(2, 2, 1);
        EXPECT_EQ(ResampleImage(0, 0, 4, 4, 0, 0, 2, 2, 1, nullptr, PictureLine, kResampleLinear, nullptr, &source,
                                &destination, nullptr),
                  kResampleNoLineFunction);
        EXPECT_EQ(ResampleImage(0, 0, 4, 4, 0, 0, 2, 2, 1, PictureLine, nullptr, kResampleLinear, nullptr, &source,
                                &destination, nullptr),
                  kResampleNoLineFunction);
        EXPECT_EQ(ResampleImage(0, 0, 4, 4, 0, 0, 2, 2, 256, PictureLine, PictureLine, kResampleLinear, nullptr,
                                &source, &destination, nullptr),
                  kResamplePixelSize);
    }
    {
        Picture destination(4, 8, 1);
        EXPECT_EQ(Resample(source, destination, kResampleLinear, StopAfterRow), kResampleStoppedByLineDone);
        EXPECT_EQ(destination.rowsDone.size(), 1u);
    }
    {
        Picture destination(4, 8, 1);
        gAbortCalls = 0;
        // An abort is not reported as an error: the result is kResampleDone although just one of
        // the 8 rows was finished, so the code alone does not tell a caller that the picture is
        // complete.
        EXPECT_EQ(Resample(source, destination, kResampleNearest, RecordRow, AbortAtOnce), kResampleDone);
        EXPECT_EQ(gAbortCalls, 1);
        EXPECT_EQ(destination.rowsDone.size(), 1u) << "abort is asked after lineDone";
    }
    {
        Picture missing(4, 4, 1);
        missing.missingRow = 1;
        Picture destination(4, 4, 1);
        EXPECT_EQ(Resample(missing, destination, kResampleLinear), kResampleNoSourceLine);
    }
    for (std::int16_t mode : {kResampleNearest, kResampleLinear}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Picture destination(3, 3, 1);
        // Reducing 4 rows to 3 runs top down, so rows 0 and 1 are already reported when row 2
        // turns out to have no line.
        destination.missingRow = 2;
        EXPECT_EQ(Resample(source, destination, mode), kResampleNoDestinationLine);
        EXPECT_EQ(destination.rowsDone, (std::vector<std::int32_t>{0, 1})) << "two rows written before the stop";
    }
}

TEST(ResampleImage, ReportsMemoryThatCannotBeHad)
{
    Picture source(5, 5, 3, std::vector<std::uint8_t>(75, 1));
    // The sizes enlarge both ways, reduce both ways, change the height alone and change the width
    // alone, so the failure must come back whichever pass asks for memory.
    for (const auto& size : {std::pair<int, int>{9, 9}, {3, 3}, {5, 9}, {9, 5}}) {
        SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
        Picture destination(size.first, size.second, 3);
        platform::SetAllocationBudget(0);
        const std::int16_t result = Resample(source, destination, kResampleLinear);
        // Put back before the expectation, so that nothing after the call runs without memory.
        platform::SetAllocationBudget(-1);
        EXPECT_EQ(result, kResampleOutOfMemory);
    }
}

// An inside weight marks a source pixel that falls wholly into one destination pixel. From 4 to 2
// the boundary lies between pixels 1 and 2, so entry 1 splits nothing and is 0. From 3 to 2 the
// boundary cuts pixel 1 in half, hence 0.5. The caller owns each table and gives it back with
// DisposePtr.
TEST(BuildWeightTable, MarksInsidePixelsAndFollowsTheCosine)
{
    float* reducing = BuildWeightTable(4, 2, WeightShape::Linear);
    ASSERT_NE(reducing, nullptr);
    EXPECT_EQ(reducing[0], kInsideWeight);
    EXPECT_EQ(reducing[1], 0.0f);
    EXPECT_EQ(reducing[2], kInsideWeight);
    DisposePtr(reducing);

    float* thirds = BuildWeightTable(3, 2, WeightShape::Linear);
    ASSERT_NE(thirds, nullptr);
    EXPECT_EQ(thirds[0], kInsideWeight);
    EXPECT_EQ(thirds[1], 0.5f);
    DisposePtr(thirds);

    // Ws + 1: the cosine weights are (1 - cos(πf)) / 2 of the linear ones.
    const std::int32_t count = 9;
    float* linear = BuildWeightTable(count, count + 1, WeightShape::Linear);
    float* cosine = BuildWeightTable(count, count + 1, WeightShape::Cosine);
    ASSERT_NE(linear, nullptr);
    ASSERT_NE(cosine, nullptr);
    // Ten destination pixels need just 4 entries, so the loop below must not run further than this
    // length.
    ASSERT_EQ(WeightTableLength(count, count + 1), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "entry " << k);
        // Destination pixel k + 1 lies at (k + 1) * 8 / 9 in the source, as 9 steps span 8 source
        // steps. The fractions are 8/9, 7/9, 6/9 and 5/9.
        const double f = (k + 1) * 8.0 / 9.0 - std::floor((k + 1) * 8.0 / 9.0);
        EXPECT_FLOAT_EQ(linear[k], static_cast<float>(f));
        EXPECT_FLOAT_EQ(cosine[k], static_cast<float>((1.0 - std::cos(3.141592653589793 * f)) / 2.0));
    }
    DisposePtr(linear);
    DisposePtr(cosine);
}
