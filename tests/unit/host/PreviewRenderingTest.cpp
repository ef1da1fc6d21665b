// The preview painted with the engine: the background rules, the colours the
// strokes take from the region under them, the automatic preview's stroke
// budget and what a failure leaves behind.
#include "host/run/PreviewRendering.h"

#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/StrokeList.h"
#include "host/run/PreviewScreens.h"
#include "tests/unit/host/PreviewTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace previewtesting;

namespace {

// Paints previews with the real engine and judges them by the pixels of the after-screen, the
// messages shown and the stroke list. The fixture allocates both screens, fills the before-screen
// and sets the parameters; a test then makes a brush current if it needs strokes, adjusts the
// parameters and renders. The settings live in the run's shared state, so whatever a test changes
// stays in force for its later renders.
constexpr std::int16_t kSide = 60;
// The filter area is the whole 300 by 200 image; the region sits right of
// its middle, so that region columns and image columns differ.
constexpr QDRect kRegion{70, 160, 70 + kSide, 160 + kSide};

using Bgra = std::array<std::uint8_t, 4>;

// With stroke colours taken from a picture that is red on the left and blue on the right, and with
// no colour variation, the colour of a stroke tells where it was sampled.
class PreviewRenderingTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        ASSERT_EQ(AllocatePreviewScreens(QDRect{0, 0, kSide, kSide}), 0);
        RunState& run = ::Run();
        run.gPreviewRegion = kRegion;
        // Before-screen: red on its left half, blue on its right half.
        FillWorld(run.gBeforeScreen, [](int x, int) { return x < kSide / 2 ? Bgra{0, 0, 220, 0} : Bgra{220, 0, 0, 0}; });
        ParameterBlock& params = run.painting.gParams;
        params.paintMixing = 2;  // Over
        params.opacityValue1 = 100;
        params.sizeMode = 1;
        params.sizeValue1 = params.sizeValue2 = 300;
        params.sizeVariation = 0;
        params.hueVariation = params.saturationVariation = params.brightnessVariation = 0;
        params.useStrokeColor = 0;  // colours from the picture
        SetStrokes(3000);
    }

    void TearDown() override
    {
        mBrush.reset();
        PreviewTest::TearDown();
    }

    // Count and density have to change together. The density is worked out for the whole 300 by
    // 200 image, not the region: 3000 strokes on 60000 pixels are one per 20 pixels, about 180 for
    // the 60 by 60 region.
    void SetStrokes(std::int32_t count)
    {
        ParameterBlock& params = Painting().gParams;
        params.strokeCount = count;
        params.density = DensityFromCount(HostImageArea(), count);
    }

    void MakeBrushCurrentNow()
    {
        // Kept in the fixture and not in a local, so the brush is still alive when later renders
        // paint with it.
        mBrush = std::make_unique<DiscBrush>(16);
        ASSERT_EQ(MakeBrushCurrent(Painting(), *mBrush).code, 0);
    }

    // Returns the after-screen's pixels as they are now, so a test can hold one result and compare
    // it with a later render into the same screen.
    WorldPixels Render(PollRate poll = PollRate::EveryStroke)
    {
        RunState& run = ::Run();
        RenderPreview(run.gBeforeScreen, run.gAfterScreen, run.gPreviewRegion, poll);
        return ReadWorld(run.gAfterScreen);
    }

private:
    std::unique_ptr<DiscBrush> mBrush;
};

// How many pixels of columns [first, last) are mostly red and mostly blue.
struct Tally {
    int red = 0;
    int blue = 0;
};

// Counts over the full height in columns first to last - 1. Bytes 2 and 0 are red and blue; a
// pixel with equal amounts, such as black ground, counts as neither.
Tally Count(const WorldPixels& pixels, int first, int last)
{
    Tally tally;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = first; x < last; ++x) {
            const auto p = pixels.Pixel(x, y);
            tally.red += p[2] > p[0] ? 1 : 0;
            tally.blue += p[0] > p[2] ? 1 : 0;
        }
    return tally;
}

}  // namespace

TEST_F(PreviewRenderingTest, StartsFromTheBackgroundTheStyleAsksFor)
{
    struct Case {
        const char* name;
        std::int16_t paintOnBackground;
        std::int16_t mixing;
        Bgra leftPixel;
    } cases[] = {
        {"the picture", 0, 2, Bgra{0, 0, 220, 0}},
        {"the background colour", 1, 2, Bgra{30, 20, 10, 0}},
        {"any other value: the picture", 2, 2, Bgra{0, 0, 220, 0}},
        {"Under starts every coverage at 255", 0, 3, Bgra{0, 0, 220, 255}},
    };
    ParameterBlock& params = Painting().gParams;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        params.paintOnBackground = c.paintOnBackground;
        params.paintMixing = c.mixing;
        // Background colours have 16 bits per channel, red first. Multiplying by 257 spreads an
        // 8-bit value over that range (255 * 257 = 65535), so 10, 20 and 30 come back as the pixel
        // {30, 20, 10, 0}, blue first.
        params.backgroundColor[0] = 10 * 257;
        params.backgroundColor[1] = 20 * 257;
        params.backgroundColor[2] = 30 * 257;
        // No strokes at all: the engine values still come from gParams.
        params.density = 0;
        const WorldPixels after = Render();
        EXPECT_EQ(after.Pixel(0, 0), c.leftPixel);
        // The far corner lies in the blue half, so only its fourth byte, the coverage, is
        // compared.
        EXPECT_EQ(after.Pixel(kSide - 1, kSide - 1)[3], c.leftPixel[3]);
    }
    EXPECT_TRUE(platform::TakeMessages().empty());
}

TEST_F(PreviewRenderingTest, StrokesTakeTheColourUnderThemInTheRegion)
{
    MakeBrushCurrentNow();
    Painting().gParams.paintOnBackground = 1;  // a black ground shows only the strokes
    const WorldPixels after = Render();
    // Only the outer quarters, columns 0 to 14 and 45 to 59, are counted: near the border at
    // column 30 a stroke of one colour may reach into the other half.
    const Tally left = Count(after, 0, kSide / 4);
    const Tally right = Count(after, kSide - kSide / 4, kSide);
    EXPECT_GT(left.red, 0);
    EXPECT_EQ(left.blue, 0) << "strokes on the left sample the left of the region";
    EXPECT_GT(right.blue, 0);
    EXPECT_EQ(right.red, 0);
    EXPECT_EQ(Painting().gStrokes.count, 0) << "the stroke list is released afterwards";
}

TEST_F(PreviewRenderingTest, QuickPreviewDrawsABigStyleWithTwoHundredStrokes)
{
    MakeBrushCurrentNow();
    ParameterBlock& params = Painting().gParams;
    params.paintOnBackground = 1;
    SetStrokes(5000);
    const std::int32_t fullDensity = params.density;
    const WorldPixels full = Render();

    QuickPreview();
    const WorldPixels quick = ReadWorld(::Run().gAfterScreen);
    EXPECT_EQ(params.strokeCount, 5000) << "the style keeps its count";
    // QuickPreview lowers the density only for its own render; the style's value must be back
    // afterwards.
    EXPECT_EQ(params.density, fullDensity);

    SetStrokes(200);
    const WorldPixels budget = Render();
    // Comparing bytes works because a preview comes out the same each time for the same settings,
    // stroke positions included.
    EXPECT_EQ(quick.bytes, budget.bytes) << "quick = the density of 200 strokes over the whole image";
    EXPECT_NE(quick.bytes, full.bytes) << "Preview draws all 5000";
}

TEST_F(PreviewRenderingTest, QuickPreviewLeavesSmallStylesAlone)
{
    MakeBrushCurrentNow();
    // 150 is below the budget of 200, so the quick preview must not raise the count to fill it.
    SetStrokes(150);
    const WorldPixels full = Render();
    QuickPreview();
    EXPECT_EQ(ReadWorld(::Run().gAfterScreen).bytes, full.bytes);
}

TEST_F(PreviewRenderingTest, PollsTheHostBetweenStrokes)
{
    // Static because abortProc is a plain function pointer, which a lambda with captures cannot
    // become. It is zeroed separately, as a static keeps its value if the test is repeated in one
    // process.
    static int calls;
    calls = 0;
    Record().abortProc = []() -> host::HostBoolean {
        ++calls;
        return 1;  // the answer is not used
    };
    MakeBrushCurrentNow();
    // Read before anything is painted, as the picture the finished preview must differ from.
    const WorldPixels unpolled = ReadWorld(::Run().gAfterScreen);
    const WorldPixels after = Render(PollRate::EveryStroke);
    EXPECT_GT(calls, 10);
    EXPECT_NE(after.bytes, unpolled.bytes) << "a true answer does not stop the preview";
    Record().abortProc = nullptr;
}

TEST_F(PreviewRenderingTest, AFailedLayoutIsToldAndTheEditorGoesOn)
{
    MakeBrushCurrentNow();
    // Drops earlier messages, so that the search below sees only those of the failed render.
    platform::TakeMessages();
    // The brush is made before this, while memory can still be had; from here on the layout's
    // allocation fails.
    platform::SetAllocationBudget(0);
    Render();
    platform::SetAllocationBudget(-1);
    // The failure is told in a message only; a nonzero gResult would carry it into the run's
    // result.
    EXPECT_EQ(::Run().gResult, 0);
    bool unknown = false;
    for (const platform::MessageRecord& message : platform::TakeMessages())
        unknown = unknown || message.text == " Unknown Preview Error.";
    EXPECT_TRUE(unknown);
}

TEST_F(PreviewRenderingTest, OrderedLayeringPaintsTheStrokesDownwardsRandomLayeringShuffles)
{
    MakeBrushCurrentNow();
    struct Case {
        const char* name;
        std::int16_t layering;
        bool sorted;
    } cases[] = {
        {"ordered", 2, true},
        {"random", 1, false},
    };
    RunState& run = ::Run();
    StrokeList& strokes = run.painting.gStrokes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.painting.gParams.layering = c.layering;
        // PreviewCore works on raw pixel addresses, so both worlds stay locked from before the
        // addresses are read until it returns.
        ASSERT_EQ(LockWorldPixels(run.gBeforeScreen), 0);
        ASSERT_EQ(LockWorldPixels(run.gAfterScreen), 0);
        const auto pixels = [](GraphicsPort* world) {
            return PreviewPixels{PixMapOf(world)->baseAddress, WorldRowBytes(world), kSide, kSide};
        };
        // Called directly because RenderPreview releases the stroke list when it is done, while
        // PreviewCore leaves it to be examined.
        EXPECT_EQ(PreviewCore(pixels(run.gBeforeScreen), pixels(run.gAfterScreen), run.gPreviewRegion,
                              PollRate::EveryStroke),
                  0);
        UnlockWorldPixels(run.gBeforeScreen);
        UnlockWorldPixels(run.gAfterScreen);
        // With more than 20 strokes, a shuffled list is very unlikely to be in order by chance.
        ASSERT_GT(strokes.count, 20);
        const bool sorted = std::is_sorted(strokes.entries, strokes.entries + strokes.count,
                                           [](const StrokeEntry& a, const StrokeEntry& b) { return a.top < b.top; });
        EXPECT_EQ(sorted, c.sorted);
        // The list is still held after PreviewCore, so it is released here before the next case
        // lays out its own.
        ReleaseStrokes(strokes);
    }
}
