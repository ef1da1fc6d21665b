// Cancel and progress in every phase of an apply, through the entry point as
// a host drives it (natively, and the real modules under Wine): the painting
// pass reports (rows painted, rows of the filter rectangle) from 0 to the end
// on the host's thread, and a cancel asked at any poll, in the first pass or
// while the rows are painted, ends the run with result 1 before the plug-in
// paints or reports anything more.
#include "filterhost/FilterHost.h"
#include "tests/support/PluginEntry.h"
#include "tests/support/TestImages.h"
#include "tests/support/ThreadsVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

using filterhost::FilterHost;
using filterhost::RgbImage;

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

// Dense, large strokes: many rows of work for the painting pass (about a
// second on one thread).
ParameterBlock LongBlock()
{
    ParameterBlock block = TestBlock(96000);
    block.sizeValue1 = 4000;
    block.sizeValue2 = 12000;
    return block;
}

// When the host answers stop: at a poll of the first pass (counted from 1),
// or at the first poll of the painting pass once it has reported `rows`
// painted rows.
struct Stop {
    enum class Phase { Never, FirstPass, Painting } phase;
    int at;
};

// What a host saw of one apply.
struct Seen {
    std::int16_t result = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;  // (done, total)
    int firstPassPolls = 0;
    int paintingPolls = 0;
    std::int32_t painted = -1;  // the rows the painting pass last reported; -1 before it
    bool stopped = false;
    int progressAfterStop = 0;
    int pollsAfterStop = 0;
    bool offTheHostThread = false;
    std::chrono::steady_clock::time_point paintingBegan{};
    std::chrono::steady_clock::time_point stopTime{};
    std::chrono::steady_clock::time_point end{};
    host::HostRect lastRequest{0, 0, 0, 0};
    RgbImage image;
};

bool StopsNow(const Stop& stop, const Seen& seen)
{
    switch (stop.phase) {
    case Stop::Phase::FirstPass: return seen.painted < 0 && seen.firstPassPolls == stop.at;
    case Stop::Phase::Painting: return seen.painted >= stop.at;
    case Stop::Phase::Never: break;
    }
    return false;
}

Seen Apply(const RgbImage& picture, const Stop& stop)
{
    const ParameterBlock block = LongBlock();
    Seen seen;
    const std::thread::id hostThread = std::this_thread::get_id();
    FilterHost host(PluginEntry());
    host.SetImage(picture);
    host.SetParameters(&block, sizeof(block));
    host.OnProgress([&](std::int32_t done, std::int32_t total) {
        seen.offTheHostThread = seen.offTheHostThread || std::this_thread::get_id() != hostThread;
        seen.progressAfterStop += seen.stopped ? 1 : 0;
        seen.progress.emplace_back(done, total);
        if (total == kHeight) {
            if (seen.painted < 0)
                seen.paintingBegan = std::chrono::steady_clock::now();
            seen.painted = done;
        }
    });
    host.SetAbortCheck([&] {
        seen.offTheHostThread = seen.offTheHostThread || std::this_thread::get_id() != hostThread;
        if (seen.stopped) {
            ++seen.pollsAfterStop;
            return true;
        }
        ++(seen.painted < 0 ? seen.firstPassPolls : seen.paintingPolls);
        seen.stopped = StopsNow(stop, seen);
        if (seen.stopped)
            seen.stopTime = std::chrono::steady_clock::now();
        return seen.stopped;
    });
    const filterhost::RunReport report = host.Run();
    seen.end = std::chrono::steady_clock::now();
    seen.result = report.result;
    if (!report.requests.empty())
        seen.lastRequest = report.requests.back();
    seen.image = host.Image();
    return seen;
}

bool RowsUnchanged(const RgbImage& image, const RgbImage& picture, int top)
{
    const std::size_t from = static_cast<std::size_t>(top) * kWidth * 3;
    return std::memcmp(image.pixels.data() + from, picture.pixels.data() + from, picture.pixels.size() - from) == 0;
}

}  // namespace

TEST(ApplyCancel, ThePaintingPassReportsItsRowsToTheEnd)
{
    const RgbImage picture = TestPicture(kWidth, kHeight);
    for (int threads : {1, 7}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        const ScopedThreadsVariable variable(threads);
        const Seen seen = Apply(picture, Stop{Stop::Phase::Never, 0});
        ASSERT_EQ(seen.result, 0);
        EXPECT_FALSE(seen.offTheHostThread) << "callbacks only ever on the host's thread";
        std::vector<std::int32_t> painted;
        for (const auto& call : seen.progress)
            if (call.second == kHeight)
                painted.push_back(call.first);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front(), 0);
        EXPECT_EQ(seen.progress.back(), std::make_pair(kHeight, kHeight)) << "the last call is done = total";
        for (std::size_t i = 1; i < painted.size(); ++i)
            EXPECT_LE(painted[i - 1], painted[i]);
        EXPECT_GE(painted.size(), 10u) << "progress goes on while the rows are painted";
        EXPECT_GE(seen.paintingPolls, 10) << "and the painting pass asks whether to stop";
    }
}

TEST(ApplyCancel, ACancelAtAnyPointEndsTheApplyAtOnce)
{
    const RgbImage picture = TestPicture(kWidth, kHeight);
    for (int threads : {1, 4}) {
        const ScopedThreadsVariable variable(threads);
        const Seen whole = Apply(picture, Stop{Stop::Phase::Never, 0});
        ASSERT_EQ(whole.result, 0);
        const auto painting = whole.end - whole.paintingBegan;
        // The first pass asks once for each stroke it computes, and reports
        // it; the asks of the painting order after it come with the clock.
        const int strokePolls = static_cast<int>(std::count_if(
            whole.progress.begin(), whole.progress.end(), [](const auto& call) { return call.second != kHeight; }));
        const Stop stops[] = {
            {Stop::Phase::FirstPass, 1},
            {Stop::Phase::FirstPass, strokePolls / 2},
            {Stop::Phase::FirstPass, strokePolls},
            {Stop::Phase::Painting, 0},
            {Stop::Phase::Painting, kHeight / 2},
        };
        for (const Stop& stop : stops) {
            SCOPED_TRACE(testing::Message() << (stop.phase == Stop::Phase::FirstPass ? "first pass, poll " : "painting, row ")
                                            << stop.at << ", " << threads << " threads");
            const Seen seen = Apply(picture, stop);
            ASSERT_TRUE(seen.stopped);
            EXPECT_EQ(seen.result, 1);
            EXPECT_EQ(seen.pollsAfterStop, 0) << "the plug-in stops asking once told";
            EXPECT_EQ(seen.progressAfterStop, 0) << "and paints and reports nothing more";
            EXPECT_FALSE(seen.offTheHostThread);
            // However long the painting would still take, the run ends at
            // once (a third of the painting time is a generous bound).
            if (stop.phase == Stop::Phase::Painting) {
                EXPECT_LT(seen.end - seen.stopTime, painting / 3);
            }
            // The band the cancelled call worked on is not handed back, nor
            // any below it: the host's image keeps its pixels there.
            EXPECT_TRUE(RowsUnchanged(seen.image, picture, seen.lastRequest.top))
                << "rows from " << seen.lastRequest.top;
        }
    }
}
