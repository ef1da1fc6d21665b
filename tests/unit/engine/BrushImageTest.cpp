#include "engine/BrushImage.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BrushSource.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "tests/unit/bitmaps/DibTesting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dibtesting;

namespace {

// A brush whose full bitmap is a freshly made bottom-up 8-bit DIB each time
// it is loaded, value (column + 3 × stored row) & 255.
class TestBrush : public BrushSource {
public:
    TestBrush(std::int32_t width, std::int32_t height, std::int32_t bitCount = 8)
        : mWidth(width), mHeight(height), mBitCount(bitCount)
    {
    }
    ~TestBrush() override
    {
        if (mOwns)
            platform::FreeBlock(mDib);
    }
    bool HasFullBitmap() const override { return mDib != nullptr; }
    void LoadFullBitmap() override
    {
        ++loads;
        if (mOwns)
            platform::FreeBlock(mDib);
        mDib = MakeDib(mWidth, mHeight, mBitCount,
                       [](int column, int row) { return static_cast<std::uint8_t>(column + 3 * row); });
        mOwns = true;
    }
    platform::MemoryBlock FullBitmap() const override { return mDib; }
    void ReleaseFullBitmapOwnership() override
    {
        mOwns = false;
        mDib = nullptr;  // the offscreen frees it
    }
    int loads = 0;

private:
    std::int32_t mWidth;
    std::int32_t mHeight;
    std::int32_t mBitCount;
    platform::MemoryBlock mDib = nullptr;
    bool mOwns = false;
};

// Every test makes its brush images in a painting of its own, which frees
// them.
class BrushImageTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetImageSize(1000, 1000);
        InitParams(mPainting.gParams);
        mPainting.gBrushImageRun.use = BrushImageUse::Editing;
    }
    void TearDown() override { platform::SetAllocationBudget(-1); }
    void SetImageSize(std::int16_t width, std::int16_t height)
    {
        mPainting.gBrushImageRun.imageArea = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    }

    PaintingContext mPainting;
};

}  // namespace

TEST_F(BrushImageTest, GivesTheTargetSizeOfTheRule)
{
    TestBrush brush(128, 128);
    ASSERT_EQ(MakeBrushCurrent(mPainting, brush).code, 0);
    double width = 0;
    double height = 0;
    BrushImageTargetSize(mPainting, width, height, 999);
    const double expectedWidth = std::sqrt(1000000.0 * (999 * 0.04 / 9999)) + 0.5;
    EXPECT_DOUBLE_EQ(width, expectedWidth);
    EXPECT_NEAR(width, 63.717, 0.001);
    EXPECT_DOUBLE_EQ(height, expectedWidth + 0.5) << "the height carries the width's rounding term";

    const struct {
        std::int32_t sizeValue;
        double areaFraction;
    } cases[] = {{9999, 0.04}, {10000, 10000 * 0.5 / 99999}, {99999, 0.5}, {0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size value " << c.sizeValue);
        BrushImageTargetSize(mPainting, width, height, c.sizeValue);
        EXPECT_NEAR((width - 0.5) * (width - 0.5) / 1000000.0, c.areaFraction, 1e-12);
        EXPECT_DOUBLE_EQ(StrokeScaleForSize(mPainting, c.sizeValue),
                         (std::sqrt(1000000.0 * c.areaFraction) + 0.5) / 128);
    }
}

TEST_F(BrushImageTest, CopiesOrEnlargesTheBrushForTheRun)
{
    const struct {
        std::int32_t width, height;
        bool finalRendering;
        std::int32_t sizeValue1, sizeValue2;
        std::int32_t imageWidth, imageHeight;
    } cases[] = {
        {128, 128, false, 0, 0, 128, 128},   // editing: size 999, target 63.7: kept
        {32, 32, false, 0, 0, 63, 64},       // editing: enlarged, one row taller than wide
        {64, 64, true, 50, 10, 64, 64},       // final: the larger size, 50: target 14.6: kept
        {64, 64, true, 1000, 30000, 387, 388},
        {200, 20, true, 975, -5, 197, 20},    // wider than the target (198 x 20.3) but not taller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", sizes " << c.sizeValue1 << ", "
                                        << c.sizeValue2);
        mPainting.gBrushImageRun.use = c.finalRendering ? BrushImageUse::Rendering : BrushImageUse::Editing;
        mPainting.gParams.sizeValue1 = c.sizeValue1;
        mPainting.gParams.sizeValue2 = c.sizeValue2;
        TestBrush brush(c.width, c.height);
        ASSERT_EQ(MakeBrushCurrent(mPainting, brush).code, 0);
        ASSERT_NE(mPainting.gBrushImage, nullptr);
        EXPECT_EQ(mPainting.gBrushImage->width, c.imageWidth);
        EXPECT_EQ(mPainting.gBrushImage->height, c.imageHeight);
        if (c.imageWidth == c.width && c.imageHeight == c.height) {
            // Kept: the top row of the picture (the last stored row of the
            // bottom-up DIB) comes first.
            const int lastStored = c.height - 1;
            EXPECT_EQ(mPainting.gBrushImage->pixels[0], static_cast<std::uint8_t>(3 * lastStored));
            EXPECT_EQ(mPainting.gBrushImage->pixels[c.width * (c.height - 1) + 5], 5);
        }
    }
}

TEST_F(BrushImageTest, EnlargesWithTheFilteredResampler)
{
    // Enlarging maps the first and last pixels of a line onto each other:
    // the corners of the brush image are the corners of the brush.
    mPainting.gBrushImageRun.use = BrushImageUse::Rendering;
    mPainting.gParams.sizeValue1 = 99999;
    SetImageSize(40, 40);
    TestBrush brush(2, 2);
    ASSERT_EQ(MakeBrushCurrent(mPainting, brush).code, 0);
    const std::int32_t width = mPainting.gBrushImage->width;
    const std::int32_t height = mPainting.gBrushImage->height;
    ASSERT_EQ(width, 28);
    ASSERT_EQ(height, 29);
    // Flipped DIB: top row holds stored row 1 (3, 4), bottom row stored row 0 (0, 1).
    EXPECT_EQ(mPainting.gBrushImage->pixels[0], 3);
    EXPECT_EQ(mPainting.gBrushImage->pixels[width - 1], 4);
    EXPECT_EQ(mPainting.gBrushImage->pixels[(height - 1) * width], 0);
    EXPECT_EQ(mPainting.gBrushImage->pixels[height * width - 1], 1);
}

TEST_F(BrushImageTest, NeverMakesAnEmptyImage)
{
    // A brush one pixel wide and four high at a tiny size would be resampled
    // to a width of 0 (target 0.9 x 4.1).
    SetImageSize(100, 100);
    mPainting.gBrushImageRun.use = BrushImageUse::Rendering;
    mPainting.gParams.sizeValue1 = 16;
    mPainting.gParams.sizeValue2 = 0;
    TestBrush brush(1, 4);
    ASSERT_EQ(MakeBrushCurrent(mPainting, brush).code, 0);
    EXPECT_EQ(mPainting.gBrushImage->width, 1);
    EXPECT_EQ(mPainting.gBrushImage->height, 4);
    const double scale = StrokeScaleForSize(mPainting, 16);
    EXPECT_TRUE(std::isfinite(scale));
    EXPECT_GT(scale, 0.0);
}

TEST_F(BrushImageTest, FlipsABottomUpDibOnceAndTakesItOver)
{
    SetImageSize(50, 50);  // target 4.2 x 3.6: the brush is kept at 8 x 6
    TestBrush brush(8, 6);
    ASSERT_EQ(MakeBrushCurrent(mPainting, brush).code, 0);
    EXPECT_FALSE(brush.HasFullBitmap()) << "the offscreen owns the DIB now";
    ASSERT_NE(mPainting.gBrushScreen, nullptr);
    EXPECT_EQ(HeaderOf(mPainting.gBrushScreen->dib).biHeight, -6);
    const std::vector<std::uint8_t> first(mPainting.gBrushImage->pixels, mPainting.gBrushImage->pixels + 48);
    // Installing again reloads the DIB, so the flip starts from bottom-up again.
    ASSERT_EQ(MakeBrushCurrent(mPainting, brush).code, 0);
    EXPECT_EQ(brush.loads, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(mPainting.gBrushImage->pixels, mPainting.gBrushImage->pixels + 48), first);
    EXPECT_EQ(first[0], 15) << "top row = stored row 5";
}

TEST_F(BrushImageTest, RefusesBrushesWithoutAnEightBitPicture)
{
    TestBrush deep(8, 8, 24);
    EXPECT_EQ(MakeBrushCurrent(mPainting, deep).code, 1);
    EXPECT_TRUE(deep.HasFullBitmap()) << "a refused DIB stays with its brush";
    EXPECT_EQ(mPainting.gBrushScreen, nullptr);
    EXPECT_EQ(CreateBrushImage(mPainting, nullptr).code, 0) << "no offscreen leaves the image as it is";
}

TEST_F(BrushImageTest, ReportsMemoryThatRunsOut)
{
    TestBrush brush(32, 32);
    ASSERT_EQ(MakeBrushCurrent(mPainting, brush).code, 0);
    mPainting.gBrushImageRun.use = BrushImageUse::Rendering;
    mPainting.gParams.sizeValue1 = 99999;
    platform::SetAllocationBudget(1000);
    EXPECT_EQ(CreateBrushImage(mPainting, mPainting.gBrushScreen).code, -108);
    platform::SetAllocationBudget(-1);
    ASSERT_NE(mPainting.gBrushImage, nullptr);
    EXPECT_EQ(mPainting.gBrushImage->pixels, nullptr) << "the image is not drawn from";
    EXPECT_EQ(mPainting.gBrushImage->width, 0);
    EXPECT_EQ(StrokeScaleForSize(mPainting, 99999), 0.0);
    EXPECT_EQ(CreateBrushImage(mPainting, mPainting.gBrushScreen).code, 0) << "and is made again once memory is there";
    EXPECT_GT(mPainting.gBrushImage->width, 0);
}
