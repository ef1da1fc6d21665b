#include "engine/StrokeLayout.h"

#include "engine/EdgeField.h"
#include "engine/EngineValues.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/StrokeList.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace {

using Position = std::pair<int, int>;

// The generator's state after `draws` draws from `seed`.
std::uint32_t StateAfter(std::uint32_t seed, std::int64_t draws)
{
    RandomSequence random;
    random.Seed(seed);
    for (std::int64_t i = 0; i < draws; ++i)
        random.Rand();
    return random.State();
}

// Every test lays out strokes in a painting of its own.
class StrokeLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitParams(mPainting.gParams);
        ::Run().gResult = 0;
        platform::TakeMessages();
    }
    void TearDown() override
    {
        platform::SetAllocationBudget(-1);
        ::Run().gResult = 0;
        platform::TakeMessages();
    }

    void SetStyle(std::int32_t seed, std::int32_t jitter)
    {
        mPainting.gParams.randomSeed = seed;
        mPainting.gParams.horizontalJitter = jitter;
        mPainting.gParams.verticalJitter = jitter;
    }

    // A fresh layout's positions in list order.
    std::vector<Position> Layout(std::int32_t width, std::int32_t height, std::int32_t density,
                                 const QDRect* region = nullptr)
    {
        ReleaseStrokes(mPainting.gStrokes);
        EXPECT_EQ(LayoutStrokes(mPainting, width, height, density, region, 0), 0);
        std::vector<Position> positions;
        for (std::int32_t i = 0; i < mPainting.gStrokes.count; ++i)
            positions.emplace_back(mPainting.gStrokes.entries[i].x, mPainting.gStrokes.entries[i].y);
        return positions;
    }

    // Lets two layouts be compared as collections of positions, whatever their order in the list.
    static std::vector<Position> Sorted(std::vector<Position> positions)
    {
        std::sort(positions.begin(), positions.end());
        return positions;
    }

    PaintingContext mPainting;
};

}  // namespace

// A stroke at 33 fits a grid of about 1.5 columns, since 100 * 0.5 / 1.5 = 33.3. The next centre
// would fall at 100, on the far edge, which leaves a single cell.
TEST_F(StrokeLayoutTest, DensityOneGivesASingleStrokeAtOneThird)
{
    SetStyle(1, 0);
    EXPECT_EQ(Layout(100, 100, 1), (std::vector<Position>{{33, 33}}));
    SetStyle(1, 50);
    EXPECT_EQ(Layout(100, 100, 1), (std::vector<Position>{{17, 35}})) << "jittered, still one cell";
}

TEST_F(StrokeLayoutTest, WithoutJitterPutsStrokesOnTheCellCentres)
{
    SetStyle(1, 0);
    const std::vector<Position> positions = Layout(640, 480, 4572);
    // Columns 97.26 and rows 73.07 (GridFor) give 97 by 73 centres.
    ASSERT_EQ(positions.size(), 97u * 73u);
    std::set<int> columns, rows;
    for (const Position& p : positions) {
        columns.insert(p.first);
        rows.insert(p.second);
    }
    ASSERT_EQ(columns.size(), 97u);
    ASSERT_EQ(rows.size(), 73u);
    const StrokeGrid grid = GridFor(640, 480, 4572);
    int k = 0;
    for (int column : columns) {
        EXPECT_NEAR(column, 640.0 * (k + 0.5) / grid.columns, 0.51) << "column " << k;
        ++k;
    }
    EXPECT_EQ(*columns.begin(), 3);
    EXPECT_EQ(*std::next(columns.begin()), 10);
    EXPECT_EQ(*columns.rbegin(), 635);
    EXPECT_EQ(*rows.rbegin(), 476);
    EXPECT_EQ(mPainting.random.State(), StateAfter(1, 2 * 97 * 73)) << "two draws per cell even without jitter";
}

TEST_F(StrokeLayoutTest, SortsTheListByRow)
{
    // Full jitter moves strokes far enough to mix neighbouring rows, so the order cannot come from
    // the cells alone. Just y has to rise; strokes of the same row may stand in any order.
    SetStyle(5, 100);
    const std::vector<Position> positions = Layout(300, 200, 9000);
    ASSERT_GT(positions.size(), 100u);
    for (std::size_t i = 1; i < positions.size(); ++i)
        ASSERT_LE(positions[i - 1].second, positions[i].second) << "entry " << i;
}

TEST_F(StrokeLayoutTest, ASeedRepeatsAndJitterFramesContinueTheSequence)
{
    SetStyle(7, 50);
    const std::vector<Position> first = Layout(300, 200, 9000);
    const std::uint32_t stateAfterFirst = mPainting.random.State();
    EXPECT_EQ(Layout(300, 200, 9000), first);
    EXPECT_EQ(stateAfterFirst, StateAfter(7, 2 * static_cast<std::int64_t>(first.size())));

    mPainting.gParams.jitterFrames = 1;
    mPainting.random.Seed(7);
    EXPECT_EQ(Layout(300, 200, 9000), first) << "the same draws when the sequence starts at the seed";
    const std::vector<Position> second = Layout(300, 200, 9000);
    EXPECT_NE(Sorted(second), Sorted(first));
    EXPECT_EQ(mPainting.random.State(), StateAfter(7, 4 * static_cast<std::int64_t>(first.size())));
}

TEST_F(StrokeLayoutTest, ARegionVisitsTheCellsItsJitterCanReach)
{
    // 60 x 60 at density 5000: centres every 6 pixels from 3; the region
    // 16..44 holds the centres 21 to 39.
    const QDRect region = {16, 16, 44, 44};
    SetStyle(3, 0);
    const std::vector<Position> still = Layout(60, 60, 5000, &region);
    EXPECT_EQ(still.size(), 16u);
    EXPECT_EQ(mPainting.random.State(), StateAfter(3, 2 * 16));

    // With full jitter a stroke moves up to half a cell, so the centres 15
    // and 45 are visited too (6 by 6 cells), and a stroke is kept only when
    // it lands strictly inside.
    SetStyle(3, 100);
    const std::vector<Position> jittered = Layout(60, 60, 5000, &region);
    EXPECT_EQ(mPainting.random.State(), StateAfter(3, 2 * 36));
    EXPECT_EQ(Sorted(jittered),
              Sorted({{43, 17}, {22, 18}, {40, 20}, {28, 21}, {42, 21}, {32, 22}, {17, 24}, {23, 27},
                      {43, 27}, {25, 29}, {32, 30}, {38, 30}, {40, 31}, {17, 34}, {31, 34}, {23, 35},
                      {29, 35}, {25, 37}, {32, 39}, {36, 39}, {23, 40}, {20, 43}, {32, 43}}));
    for (const Position& p : jittered) {
        EXPECT_GT(p.first, 16);
        EXPECT_LT(p.first, 44);
        EXPECT_GT(p.second, 16);
        EXPECT_LT(p.second, 44);
    }
}

TEST_F(StrokeLayoutTest, ARegionKeepsOnlyStrokesStrictlyInside)
{
    struct Case {
        // The fields run top, left, bottom, right. A centre on the border is left out: with left
        // at 21 the first column is 27, with left at 20 it is 21. In the same way right at 39
        // drops column 39 and right at 40 keeps it.
        QDRect region;
        std::vector<int> columns;
    } cases[] = {
        {{0, 21, 60, 60}, {27, 33, 39, 45, 51, 57}},
        {{0, 20, 60, 60}, {21, 27, 33, 39, 45, 51, 57}},
        {{0, 0, 60, 39}, {3, 9, 15, 21, 27, 33}},
        {{0, 0, 60, 40}, {3, 9, 15, 21, 27, 33, 39}},
    };
    SetStyle(3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.region.left << ", right " << c.region.right);
        std::set<int> columns;
        for (const Position& p : Layout(60, 60, 5000, &c.region))
            columns.insert(p.first);
        EXPECT_EQ(std::vector<int>(columns.begin(), columns.end()), c.columns);
    }
}

TEST_F(StrokeLayoutTest, StopsOnceTheResultIsSet)
{
    SetStyle(9, 50);
    EXPECT_EQ(LayoutStrokes(mPainting, 300, 200, 9000, nullptr, 1), 0);
    EXPECT_EQ(mPainting.gStrokes.count, 0);
    EXPECT_EQ(mPainting.random.State(), 9u) << "reseeded, then no cell visited";
}

TEST_F(StrokeLayoutTest, ReportsAListThatCannotBeAllocated)
{
    // The engine answers with its code; telling the user is the run's.
    platform::SetAllocationBudget(0);
    EXPECT_EQ(LayoutStrokes(mPainting, 300, 200, 9000, nullptr, 0), kStrokeListUnavailable);
    EXPECT_EQ(kStrokeListUnavailable, 1);
    EXPECT_EQ(::Run().gResult, 0);
    EXPECT_EQ(mPainting.gStrokes.count, 0);
    EXPECT_TRUE(platform::TakeMessages().empty());
}

TEST_F(StrokeLayoutTest, RecordsWhichPictureValuesTheModesRead)
{
    mPainting.gParams.sizeMode = 6;
    mPainting.gParams.angleMode = 8;
    mPainting.gParams.opacityMode = 2;
    mPainting.gEngineValues.hsbNeeds = kNeedSaturation;
    Layout(100, 100, 50);
    EXPECT_EQ(mPainting.gEngineValues.hsbNeeds, kNeedHue | kNeedBrightness);
}

TEST_F(StrokeLayoutTest, RecordsTheEdgeMeasureOnlyForAnImageEdgesMode)
{
    // Each variation alone asks for the measure; the hue, saturation and
    // brightness bits stay apart from it.
    ParameterBlock& params = mPainting.gParams;
    for (std::int16_t* mode : {&params.sizeMode, &params.angleMode, &params.opacityMode}) {
        mPainting.gParams.sizeMode = mPainting.gParams.angleMode = mPainting.gParams.opacityMode = 2;
        *mode = kBlockModeImageEdges;
        mPainting.gEngineValues.edgeNeeded = false;
        Layout(300, 200, 4000);
        EXPECT_TRUE(mPainting.gEngineValues.edgeNeeded);
        EXPECT_EQ(mPainting.gEngineValues.hsbNeeds, 0);
        EXPECT_EQ(mPainting.gEngineValues.edgeRadius, EdgeRadiusFor(300, 200, 4000));
    }
    mPainting.gParams.sizeMode = 8;
    mPainting.gParams.angleMode = mPainting.gParams.opacityMode = 1;
    Layout(300, 200, 4000);
    EXPECT_FALSE(mPainting.gEngineValues.edgeNeeded);
    EXPECT_EQ(mPainting.gEngineValues.hsbNeeds, kNeedBrightness);
}

TEST_F(StrokeLayoutTest, AThinAreaKeepsTheStrokesOfItsPartialRow)
{
    // 2.5 rows of cells: three rows of centres, more strokes than the total
    // and its margin would hold.
    SetStyle(1, 50);
    const std::vector<Position> positions = Layout(4493, 4, 50291);
    // Three rows of 2254 centres make 6762 strokes. A list sized from StrokeTotal and its margin
    // would be too short, so the number of cells has to come from WholeAreaCells.
    EXPECT_EQ(positions.size(), 6762u);
    EXPECT_EQ(WholeAreaCells(4493, 4, 50291), 6762);
    EXPECT_LT(StrokeListCapacity(StrokeTotal(4493, 4, 50291)), 6762);
}

// Without a region each visited cell keeps its stroke, even with jitter, so the length of the list
// is the number of cells. The cases include a density of 0 and areas much longer than wide.
TEST_F(StrokeLayoutTest, WholeAreaCellsCountsTheCellsALayoutVisits)
{
    struct Case {
        int width, height, density;
    } cases[] = {{100, 100, 1}, {640, 480, 4572}, {100, 50, 99999}, {37, 53, 2500}, {7, 900, 300}, {10, 10, 0}};
    SetStyle(1, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.density);
        const std::int64_t expected = static_cast<std::int64_t>(Layout(c.width, c.height, c.density).size());
        EXPECT_EQ(WholeAreaCells(c.width, c.height, c.density), expected);
    }
    EXPECT_EQ(WholeAreaCells(0, 10, 100), 0);
}

TEST_F(StrokeLayoutTest, HostileValuesStayInsideTheList)
{
    struct Case {
        int width, height, density, jitter;
        bool withRegion;
        QDRect region;
    } cases[] = {
        {300, 200, INT32_MAX, 50, false, {}},
        {300, 200, -5, 50, false, {}},
        {300, 200, 0, 50, false, {}},
        {0, 200, 9000, 50, false, {}},
        {-40, 200, 9000, 50, true, {0, 0, 100, 100}},
        {300, 0, 9000, 50, true, {0, 0, 100, 100}},
        {300, 200, 9000, 1000000, true, {10, 10, 100, 100}},
        {300, 200, 9000, -1000000, true, {10, 10, 100, 100}},
        {300, 200, 9000, 1000000, false, {}},
        {30, 20, 9000, 50, true, {-32768, -32768, 32767, 32767}},
        {30000, 30000, 99999, 50, false, {}},
        {1000000, 1, 1, 50, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.density << ", jitter "
                                        << c.jitter << (c.withRegion ? " in a region" : ""));
        ReleaseStrokes(mPainting.gStrokes);
        ::Run().gResult = 0;
        SetStyle(1, c.jitter);
        const std::int16_t result =
            LayoutStrokes(mPainting, c.width, c.height, c.density, c.withRegion ? &c.region : nullptr, 0);
        EXPECT_TRUE(result == 0 || result == 1);
        EXPECT_LE(mPainting.gStrokes.count, mPainting.gStrokes.capacity);
        EXPECT_LE(mPainting.gStrokes.capacity, kMaxStrokeCapacity);
    }
    platform::TakeMessages();
}

TEST_F(StrokeLayoutTest, ShuffleExchangesDrawnPairs)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(AddStroke(mPainting.gStrokes, static_cast<std::int16_t>(i), 0, 100, 100, 1), 0);
    mPainting.random.Seed(11);
    std::vector<int> expected = {0, 1, 2, 3, 4};
    for (int round = 0; round < 5; ++round) {
        const int a = mPainting.random.Rand() % 5;
        const int b = mPainting.random.Rand() % 5;
        std::swap(expected[a], expected[b]);
    }
    mPainting.random.Seed(11);
    ShuffleStrokes(mPainting);
    EXPECT_EQ(mPainting.random.State(), StateAfter(11, 10));
    std::vector<int> order;
    for (int i = 0; i < mPainting.gStrokes.count; ++i)
        order.push_back(mPainting.gStrokes.entries[i].x);
    EXPECT_EQ(order, expected);

    ReleaseStrokes(mPainting.gStrokes);
    mPainting.random.Seed(11);
    ShuffleStrokes(mPainting);
    EXPECT_EQ(mPainting.random.State(), 11u) << "an empty list draws nothing";
}
