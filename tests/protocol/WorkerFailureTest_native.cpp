// A worker whose memory runs out, in each step the engine shares out among
// its workers, through the entry point as a host drives it: the apply ends
// with -108 and the host's image keeps its pixels, every worker returns,
// and a cancel while a step fails still ends the apply. The Large Preview
// ends with -108 too, in its preparation and in its region's painting.
//
// The failure is injected through the pool the apply will use (the run's
// workers, which the apply's first step keeps when they are as many as it
// paints with): its tasks of the chosen step throw std::bad_alloc.
#include "engine/ApplyState.h"
#include "engine/WorkerPool.h"
#include "filterhost/FilterHost.h"
#include "host/run/EditorLoop.h"
#include "host/run/LargePreviewPainting.h"
#include "host/run/RunState.h"
#include "host/run/WholeImage.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"
#include "tests/support/ThreadsVariable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using filterhost::FilterHost;
using filterhost::RgbImage;

namespace {

constexpr std::int16_t kOutOfMemory = -108;
constexpr int kWidth = 240;
constexpr int kHeight = 160;

// Every step that shares its work out in an apply; the layout's is its sort
// by row.
const struct {
    const char* name;
    ParallelStep step;
} kApplySteps[] = {
    {"the layout", ParallelStep::SortByRow},
    {"the attributes", ParallelStep::Attributes},
    {"the sort by top", ParallelStep::SortByTop},
    {"the painting order", ParallelStep::PaintingOrder},
    {"the painting", ParallelStep::Painting},
};

// Enough strokes for every step to be shared out: the sorts share lists of
// 8192 strokes and more.
ParameterBlock ManyStrokes()
{
    return TestBlock(20000);
}

// The run's workers, `threads` of them, their `step` set to fail.
void FailInTheRunsWorkers(ParallelStep step, int threads)
{
    Painting().gApply.workers = WorkerPool::Start(threads);
    ASSERT_NE(Painting().gApply.workers, nullptr);
    ASSERT_EQ(Painting().gApply.workers->Size(), threads);
    Painting().gApply.workers->FailStep(step);
}

}  // namespace

TEST(WorkerFailureApply, AWorkerThatFailsInAnyStepEndsTheApplyWithOutOfMemory)
{
    const RgbImage picture = TestPicture(kWidth, kHeight);
    const ParameterBlock block = ManyStrokes();
    for (int threads : {2, 5}) {
        const ScopedThreadsVariable variable(threads);
        for (const auto& s : kApplySteps) {
            SCOPED_TRACE(testing::Message() << s.name << ", " << threads << " threads");
            FilterHost host(PluginEntry());
            host.SetImage(picture);
            host.SetParameters(&block, sizeof(block));
            FailInTheRunsWorkers(s.step, threads);
            const filterhost::RunReport report = host.Run();
            EXPECT_EQ(report.result, kOutOfMemory);
            EXPECT_EQ(host.Image().pixels, picture.pixels) << "no band is handed back";
            EXPECT_EQ(Painting().gApply.workers, nullptr) << "the run ended its workers";
        }
        // And the same run with workers that do not fail paints.
        FilterHost host(PluginEntry());
        host.SetImage(picture);
        host.SetParameters(&block, sizeof(block));
        EXPECT_EQ(host.Run().result, 0);
        EXPECT_NE(host.Image().pixels, picture.pixels);
    }
}

TEST(WorkerFailureApply, ACancelWhileThePaintingFailsStillEndsTheApply)
{
    const RgbImage picture = TestPicture(kWidth, kHeight);
    // Large strokes: the painting pass is long enough to be cancelled while
    // it runs.
    ParameterBlock block = TestBlock(60000);
    block.sizeValue1 = 4000;
    block.sizeValue2 = 12000;
    constexpr int kThreads = 4;
    const ScopedThreadsVariable variable(kThreads);
    FilterHost host(PluginEntry());
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    bool painting = false;
    bool stopped = false;
    int pollsAfterStop = 0;
    int progressAfterStop = 0;
    host.OnProgress([&](std::int32_t, std::int32_t total) {
        progressAfterStop += stopped ? 1 : 0;
        painting = painting || total == kHeight;
    });
    // The host says stop at the first poll of the painting pass.
    host.SetAbortCheck([&] {
        pollsAfterStop += stopped ? 1 : 0;
        stopped = stopped || painting;
        return stopped;
    });
    FailInTheRunsWorkers(ParallelStep::Painting, kThreads);
    const filterhost::RunReport report = host.Run();
    EXPECT_TRUE(painting);
    EXPECT_EQ(report.result, kOutOfMemory) << "the failure is told, not the cancel";
    EXPECT_EQ(pollsAfterStop, 0);
    EXPECT_EQ(progressAfterStop, 0);
    EXPECT_EQ(host.Image().pixels, picture.pixels);
}

TEST(WorkerFailureLargePreview, AWorkerThatFailsEndsTheLargePreviewAndTheApplyWithOutOfMemory)
{
    const RgbImage picture = TestPicture(kWidth, kHeight);
    const ParameterBlock block = ManyStrokes();
    const QDRect region{20, 30, 120, 200};
    constexpr int kThreads = 3;
    const ScopedThreadsVariable variable(kThreads);
    for (const auto& s : kApplySteps) {
        SCOPED_TRACE(s.name);
        std::int16_t painted = 0;
        std::int16_t cancelled = 0;
        int loops = 0;
        SetHeadlessUser([&]() -> std::int16_t {
            if (++loops == 1)
                return kActionGetWholeImage;
            FailInTheRunsWorkers(s.step, kThreads);
            LargePreviewPicture shown;
            painted = PaintLargePreview(*::Run().gWholeImage, region, shown);
            // A painting cancelled as it fails ends too.
            LargePreviewPlan plan;
            if (PrepareLargePreview(*::Run().gWholeImage, plan) == 0) {
                const std::atomic<bool> cancel{true};
                cancelled = PaintLargePreviewRegion(plan, *::Run().gWholeImage, region, cancel, shown);
            }
            // The run's workers, given back, fail the apply as well.
            return kActionApply;
        });
        FilterHost host(PluginEntry());
        host.SetImage(picture);
        host.SetParameters(&block, sizeof(block));
        const filterhost::RunReport report = host.Run(FilterHost::Dialog::Shown);
        SetHeadlessUser(nullptr);
        EXPECT_EQ(painted, kOutOfMemory);
        EXPECT_EQ(report.result, kOutOfMemory);
        if (s.step == ParallelStep::Painting) {
            EXPECT_EQ(cancelled, 1) << "the cancel is told";
        }
        EXPECT_EQ(host.Image().pixels, picture.pixels);
    }
}
