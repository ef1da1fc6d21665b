// A worker that fails inside a step the engine shares out: the shared sort
// lets every waiting worker go and returns -108 with no entry lost, and a
// preview shared out among the workers returns -108. (Whole applies and the
// Large Preview with a failing worker are driven through the entry point in
// tests/protocol/WorkerFailureTest_native.cpp.)
#include "engine/ApplyState.h"
#include "engine/BrushImage.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/PreviewPainter.h"
#include "engine/StrokeList.h"
#include "engine/StrokeSort.h"
#include "engine/WorkerPool.h"
#include "tests/support/TestImages.h"
#include "tests/unit/engine/RasterTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::int16_t kOutOfMemory = -108;

// Entries with random keys, tagged by their original place in `x`; long
// enough for the sort to be shared out and its parts handed back.
std::vector<StrokeEntry> SharedSortEntries()
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> keys(-300, 300);
    std::vector<StrokeEntry> entries(40000);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = StrokeEntry{};
        entries[i].x = static_cast<std::int16_t>(i);
        entries[i].y = static_cast<std::int16_t>(keys(random));
        entries[i].top = static_cast<std::int16_t>(keys(random));
    }
    return entries;
}

std::vector<int> Tags(const std::vector<StrokeEntry>& entries)
{
    std::vector<int> tags;
    for (const StrokeEntry& entry : entries)
        tags.push_back(entry.x);
    std::sort(tags.begin(), tags.end());
    return tags;
}

}  // namespace

TEST(WorkerFailure, ASharedSortWhoseWorkerFailsReturnsOutOfMemoryAndKeepsEveryEntry)
{
    const std::vector<StrokeEntry> list = SharedSortEntries();
    const struct {
        StrokeKey key;
        ParallelStep step;
    } sorts[] = {{StrokeKey::Row, ParallelStep::SortByRow}, {StrokeKey::Top, ParallelStep::SortByTop}};
    for (const auto& sort : sorts) {
        for (std::int32_t threads : {2, 3, 7, 16}) {
            SCOPED_TRACE(testing::Message() << (sort.key == StrokeKey::Row ? "by row, " : "by top, ") << threads
                                            << " threads");
            std::unique_ptr<WorkerPool> workers = WorkerPool::Start(threads);
            ASSERT_NE(workers, nullptr);
            // The first worker to hand parts back fails while the others
            // wait for them.
            workers->FailStep(sort.step);
            std::vector<StrokeEntry> entries = list;
            EXPECT_EQ(SortStrokeEntries(entries.data(), static_cast<std::int32_t>(entries.size()), sort.key,
                                        workers.get()),
                      kOutOfMemory);
            EXPECT_EQ(Tags(entries), Tags(list)) << "the entries are all there";

            // The other sort's step runs as before.
            const StrokeKey other = sort.key == StrokeKey::Row ? StrokeKey::Top : StrokeKey::Row;
            EXPECT_EQ(SortStrokeEntries(entries.data(), static_cast<std::int32_t>(entries.size()), other,
                                        workers.get()),
                      0);
        }
    }
}

TEST(WorkerFailure, APreviewSharedOutAmongFailingWorkersReturnsOutOfMemory)
{
    PaintingContext painting;
    rastertesting::ScopedBrush brush(painting, 48, 40, [](int column, int row) {
        const int dx = column - 24, dy = row - 20;
        return static_cast<std::uint8_t>(dx * dx + dy * dy > 400 ? 0 : 200);
    });
    constexpr std::int16_t kSide = 140;
    constexpr std::int16_t kFilterSide = 300;
    painting.gBrushImageRun = BrushImageRun{kFilterSide * kFilterSide, BrushImageUse::Rendering};
    double width = 0, height = 0;
    BrushImageTargetSize(painting, width, height, 0);  // records the image's area for the strokes' scales
    // Dense, large strokes: enough to be shared out.
    painting.gParams = TestBlock(30000);
    painting.gParams.sizeValue1 = 2000;
    painting.gParams.sizeValue2 = 14000;
    painting.gParams.density = DensityFromCount(kFilterSide * kFilterSide, painting.gParams.strokeCount);
    std::vector<std::uint8_t> before(static_cast<std::size_t>(kSide) * kSide * 4, 0x60);
    std::vector<std::uint8_t> after(before.size(), 0);
    const PreviewPixels beforePixels{before.data(), kSide * 4, kSide, kSide};
    const PreviewPixels afterPixels{after.data(), kSide * 4, kSide, kSide};
    const QDRect region{80, 150, 80 + kSide, 150 + kSide};
    for (std::int32_t threads : {2, 7}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        const PreviewTarget target{region, QDRect{0, 0, kFilterSide, kFilterSide}, PollRate::Rarely, nullptr, 0,
                                   threads};
        // The preview takes the painting's workers when they are as many as
        // it paints with.
        painting.gApply.workers = WorkerPool::Start(threads);
        ASSERT_NE(painting.gApply.workers, nullptr);
        painting.gApply.workers->FailStep(ParallelStep::Preview);
        EXPECT_EQ(PaintPreview(painting, beforePixels, afterPixels, target), kOutOfMemory);
        ReleaseStrokes(painting.gStrokes);
        painting.gApply.workers.reset();
    }
}
