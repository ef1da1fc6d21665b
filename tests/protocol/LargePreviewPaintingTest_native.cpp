// The Large Preview's picture against Apply: painted inside a run with the
// editor from the fetched whole image, a region of it equals the same region
// of what Apply then paints, and of what Apply paints in a run without the
// Large Preview; the editor's painting (its style, brush image, generator,
// engine values and strokes) is the same after it as before. Painted in the background, it is the same
// picture while the host's thread changes the style and paints the small
// preview, and a newer painting drops the one still running.
#include "engine/BrushImage.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/Random.h"
#include "filterhost/FilterHost.h"
#include "host/run/EditorLoop.h"
#include "host/run/LargePreviewJob.h"
#include "host/run/LargePreviewPainting.h"
#include "host/run/PreviewRendering.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"
#include "tests/support/FreshRun.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

class LargePreviewPainting : public FreshRunTest {};

struct Style {
    const char* name;
    std::int16_t layering;
    std::int16_t mixing;
    std::int16_t paintOnBackground;
    std::int32_t largestSize;  // strokes larger than the brush picture need Apply's brush image
    std::int16_t angleMode;    // 9: the angle follows the image's edges
};

ParameterBlock BlockFor(const Style& style)
{
    ParameterBlock block = TestBlock(700, style.mixing);
    block.layering = style.layering;
    block.paintOnBackground = style.paintOnBackground;
    block.sizeValue2 = style.largestSize;
    block.angleMode = style.angleMode;
    return block;
}

// What the editor's painting looks like from outside.
struct EditorEngine {
    ParameterBlock params{};
    const BrushImage* brushImage = nullptr;
    std::int16_t brushWidth = 0;
    std::uint32_t rand = 0;
    EngineValues values{};
    StrokeList strokes{};

    static EditorEngine Now()
    {
        const PaintingContext& painting = Painting();
        EditorEngine now;
        now.params = painting.gParams;
        now.brushImage = painting.gBrushImage;
        now.brushWidth = painting.gBrushImage ? painting.gBrushImage->width : 0;
        now.rand = painting.random.State();
        now.values = painting.gEngineValues;
        now.strokes = painting.gStrokes;
        return now;
    }
    bool operator==(const EditorEngine& other) const
    {
        return std::memcmp(&params, &other.params, sizeof(params)) == 0 && brushImage == other.brushImage
            && brushWidth == other.brushWidth && rand == other.rand
            && std::memcmp(&values, &other.values, sizeof(values)) == 0 && strokes.entries == other.strokes.entries
            && strokes.capacity == other.strokes.capacity && strokes.count == other.strokes.count
            && strokes.current == other.strokes.current && strokes.activeHead == other.strokes.activeHead;
    }
};

struct Painted {
    LargePreviewPicture picture;
    std::int16_t result = -1;
    bool editorUntouched = false;
};

std::unique_ptr<filterhost::FilterHost> MakeHost(const filterhost::RgbImage& image, const host::HostRect* selection,
                                                 const ParameterBlock& block)
{
    auto host = std::make_unique<filterhost::FilterHost>(PluginEntry());
    host->SetImage(image);
    if (selection)
        host->SetSelection(*selection);
    host->SetParameters(&block, sizeof(block));
    return host;
}

// The region's pixels of `image` (red, green, blue) in the picture's order.
std::vector<std::uint8_t> RegionOf(const filterhost::RgbImage& image, const host::HostRect& filter,
                                   const QDRect& region)
{
    std::vector<std::uint8_t> pixels;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x) {
            const std::uint8_t* p = image.Pixel(filter.left + x, filter.top + y);
            pixels.insert(pixels.end(), {p[2], p[1], p[0], 0});
        }
    return pixels;
}

// Counts the job's finished calls (on the job's thread) and lets the test's
// thread wait for one; the wait is bounded only so that a fault cannot hang.
class FinishedCalls {
public:
    std::function<void()> Callback()
    {
        return [this] {
            const std::lock_guard<std::mutex> lock(mMutex);
            ++mCalls;
            mCalled.notify_all();
        };
    }
    // Until the job's newest painting is done (the call comes after it).
    bool WaitUntilDone(const LargePreviewJob& job)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mCalled.wait_for(lock, std::chrono::minutes(2), [&] { return !job.Running(); });
    }

private:
    std::mutex mMutex;
    std::condition_variable mCalled;
    int mCalls = 0;
};

// The host's thread busy with the editor's work while a painting runs: the
// style changed back and forth and the small preview painted with it.
// Returns how many small previews were painted.
int WorkOnTheHostsThread(LargePreviewJob& job, const ParameterBlock& other)
{
    RunState& run = ::Run();
    const ParameterBlock own = run.painting.gParams;
    int previews = 0;
    for (int round = 0; round < 3 && job.Running(); ++round) {
        run.painting.gParams = other;
        if (run.gBeforeScreen && run.gAfterScreen) {
            RenderPreview(run.gBeforeScreen, run.gAfterScreen, run.gPreviewRegion, PollRate::Rarely);
            ++previews;
        }
        run.painting.gParams = own;
    }
    return previews;
}

}  // namespace

// The job's tests name their suite after the class they test, so they start
// on a fresh run by a call rather than by a fixture.
TEST(LargePreviewJob, ABackgroundPaintingIsThePaintingOnTheHostsThread)
{
    ResetEntryPointRun();
    const filterhost::RgbImage picture = TestPicture(420, 300);
    const host::HostRect selection{40, 30, 280, 390};
    const Style styles[] = {
        {"ordered, blend", 1, 1, 0, 2500, 2},
        {"random, over, on the background", 2, 2, 1, 2500, 2},
        {"random, blend, along the image's edges", 2, 1, 0, 2500, 9},
    };
    const QDRect region{20, 30, 200, 330};
    const ParameterBlock other = BlockFor(styles[1]);
    for (const Style& style : styles) {
        SCOPED_TRACE(style.name);
        const ParameterBlock block = BlockFor(style);
        LargePreviewPicture background;
        LargePreviewPicture onThisThread;
        std::int16_t result = -1;
        bool taken = false;
        bool takenTwice = true;
        int previews = 0;
        FinishedCalls finished;
        int loops = 0;
        SetHeadlessUser([&]() -> std::int16_t {
            if (++loops == 1)
                return kActionGetWholeImage;
            const WholeImage& whole = *::Run().gWholeImage;
            auto plan = std::make_shared<LargePreviewPlan>();
            if (PrepareLargePreview(whole, *plan) != 0)
                return kActionApply;
            LargePreviewJob job(finished.Callback());
            job.Start(plan, whole, region);
            previews = WorkOnTheHostsThread(job, other);
            if (finished.WaitUntilDone(job))
                taken = job.TakeFinished(result, background);
            LargePreviewPicture again;
            takenTwice = job.TakeFinished(result, again);
            PaintLargePreview(whole, region, onThisThread);
            return kActionApply;
        });
        auto host = MakeHost(picture, &selection, block);
        ASSERT_EQ(host->Run(filterhost::FilterHost::Dialog::Shown).result, 0);
        SetHeadlessUser(nullptr);
        ASSERT_TRUE(taken);
        EXPECT_FALSE(takenTwice) << "a painting is handed out once";
        EXPECT_GT(previews, 0) << "the small preview was painted while the job ran";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(background.pixels, onThisThread.pixels);
        EXPECT_EQ(background.pixels, RegionOf(host->Image(), selection, background.region));
    }
}

// A dense style on a big picture, started and replaced by another at once:
// only the newest is handed out, and it is the newest style's painting.
TEST(LargePreviewJob, ANewerPaintingDropsTheOneRunning)
{
    ResetEntryPointRun();
    const filterhost::RgbImage picture = TestPicture(1000, 800);
    const Style dense{"ordered, blend", 1, 1, 0, 2500, 2};
    const Style newest{"random, under, along the image's edges", 2, 3, 0, 2500, 9};
    ParameterBlock denseBlock = BlockFor(dense);
    denseBlock.strokeCount = 40000;
    const ParameterBlock newestBlock = BlockFor(newest);
    const QDRect region{0, 0, 800, 1000};
    LargePreviewPicture shown;
    LargePreviewPicture expected;
    std::int16_t result = -1;
    bool taken = false;
    FinishedCalls finished;
    int loops = 0;
    SetHeadlessUser([&]() -> std::int16_t {
        if (++loops == 1)
            return kActionGetWholeImage;
        LargePreviewJob job(finished.Callback());
        RunState& run = ::Run();
        run.painting.gParams = denseBlock;
        auto first = std::make_shared<LargePreviewPlan>();
        run.painting.gParams = newestBlock;
        auto second = std::make_shared<LargePreviewPlan>();
        if (PrepareLargePreview(*run.gWholeImage, *second) != 0)
            return kActionCancel;
        run.painting.gParams = denseBlock;
        if (PrepareLargePreview(*run.gWholeImage, *first) != 0)
            return kActionCancel;
        run.painting.gParams = newestBlock;
        job.Start(first, *run.gWholeImage, region);
        job.Start(second, *run.gWholeImage, region);
        if (finished.WaitUntilDone(job))
            taken = job.TakeFinished(result, shown);
        PaintLargePreview(*run.gWholeImage, region, expected);
        return kActionCancel;
    });
    auto host = MakeHost(picture, nullptr, denseBlock);
    host->Run(filterhost::FilterHost::Dialog::Shown);
    SetHeadlessUser(nullptr);
    ASSERT_TRUE(taken);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(shown.pixels, expected.pixels);
}

TEST_F(LargePreviewPainting, ARegionIsWhatApplyPaintsThere)
{
    const filterhost::RgbImage picture = TestPicture(420, 300);
    const host::HostRect wholeImage{0, 0, 300, 420};
    const host::HostRect selection{40, 30, 280, 390};
    const Style styles[] = {
        {"ordered, blend", 1, 1, 0, 2500, 2},
        {"random, under, large strokes", 2, 3, 0, 60000, 2},
        {"random, over, on the background", 2, 2, 1, 2500, 2},
        {"random, blend, along the image's edges", 2, 1, 0, 2500, 9},
    };
    // Regions of the filter area: inside, reaching past its corner (clipped),
    // and all of it.
    const QDRect regions[] = {{20, 30, 120, 230}, {150, 250, 400, 500}, {0, 0, 300, 420}};
    for (const host::HostRect* area : {&wholeImage, &selection}) {
        for (const Style& style : styles) {
            SCOPED_TRACE(style.name);
            SCOPED_TRACE(area == &selection ? "selection" : "whole image");
            const ParameterBlock block = BlockFor(style);
            std::vector<Painted> painted(std::size(regions));
            int loops = 0;
            SetHeadlessUser([&]() -> std::int16_t {
                if (++loops == 1)
                    return kActionGetWholeImage;
                for (std::size_t i = 0; i < std::size(regions); ++i) {
                    const EditorEngine before = EditorEngine::Now();
                    painted[i].result = PaintLargePreview(*::Run().gWholeImage, regions[i], painted[i].picture);
                    painted[i].editorUntouched = EditorEngine::Now() == before;
                }
                return kActionApply;
            });
            auto withPreview = MakeHost(picture, area == &selection ? &selection : nullptr, block);
            ASSERT_EQ(withPreview->Run(filterhost::FilterHost::Dialog::Shown).result, 0);
            SetHeadlessUser(nullptr);

            auto plain = MakeHost(picture, area == &selection ? &selection : nullptr, block);
            ASSERT_EQ(plain->Run(filterhost::FilterHost::Dialog::Shown).result, 0);
            EXPECT_EQ(withPreview->Image().pixels, plain->Image().pixels) << "Apply is the same after the Large Preview";

            for (const Painted& p : painted) {
                SCOPED_TRACE(testing::Message() << "region " << p.picture.region.left << "," << p.picture.region.top);
                ASSERT_EQ(p.result, 0);
                EXPECT_TRUE(p.editorUntouched);
                EXPECT_LE(p.picture.region.right, area->right - area->left);
                EXPECT_LE(p.picture.region.bottom, area->bottom - area->top);
                EXPECT_EQ(p.picture.pixels, RegionOf(plain->Image(), *area, p.picture.region));
            }
        }
    }
}
