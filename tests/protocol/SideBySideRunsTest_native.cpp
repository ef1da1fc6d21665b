// Plug-in runs side by side in one process, as the tool paints the pictures
// of a batch: each run is a PluginRun of its own, driven through a test host
// on a thread of its own, and each paints exactly what it paints alone. Run
// under ThreadSanitizer as well, where a value two runs still shared would
// show as a race.
#include "filterhost/FilterHost.h"
#include "host/run/PluginRun.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct RunCase {
    ParameterBlock block;
    filterhost::RgbImage picture;
    std::int32_t threads;
};

// Two styles that differ in every stage: mixing, layering, the variation
// modes, the brush and the stroke count.
std::vector<RunCase> Cases()
{
    ParameterBlock blend = TestBlock(3000);
    ParameterBlock under = TestBlock(900, 3);
    under.layering = 2;
    under.randomSeed = 31;
    under.sizeMode = 9;
    under.angleMode = 9;
    under.currentBrushId = 104;
    return {{blend, TestPicture(180, 120), 2}, {under, TestPicture(150, 130), 3}};
}

struct Painted {
    std::int16_t result = -1;
    std::vector<std::uint8_t> pixels;
};

// One whole filter run of `c` in a fresh run object, on the calling thread.
Painted PaintInARunOfItsOwn(const RunCase& c)
{
    PluginRun run;
    run.SetPaintingThreads(c.threads);
    filterhost::FilterHost host([&run](std::int16_t selector, void* record, std::intptr_t* data,
                                       std::int16_t* result) { run.Call(selector, record, data, result); });
    host.SetImage(c.picture);
    host.SetParameters(&c.block, sizeof c.block);
    Painted painted;
    painted.result = host.Run().result;
    painted.pixels = host.Image().pixels;
    return painted;
}

}  // namespace

TEST(SideBySideRuns, RunsOnSeveralThreadsEachPaintWhatTheyPaintAlone)
{
    const std::vector<RunCase> cases = Cases();
    std::vector<Painted> alone;
    for (const RunCase& c : cases) {
        alone.push_back(PaintInARunOfItsOwn(c));
        ASSERT_EQ(alone.back().result, 0);
        ASSERT_NE(alone.back().pixels, c.picture.pixels) << "the style paints something";
    }
    // Several rounds, so that the runs overlap in every phase at least once.
    constexpr int kRounds = 3;
    std::vector<std::vector<Painted>> together(cases.size(), std::vector<Painted>(kRounds));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < cases.size(); ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < kRounds; ++round)
                together[i][round] = PaintInARunOfItsOwn(cases[i]);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(testing::Message() << "style " << i << ", round " << round);
            EXPECT_EQ(together[i][round].result, 0);
            EXPECT_EQ(together[i][round].pixels, alone[i].pixels);
        }
}
