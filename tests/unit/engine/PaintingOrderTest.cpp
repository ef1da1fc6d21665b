// The painting order computed once must be the order in which the band
// renderer's active list paints every row: here the list is run as the
// band renderer runs it, row by row with real raster states, and every
// row's order is compared with the strokes that the computed spans put on
// that row, sorted by depth. Random layering must draw the same numbers.
#include "engine/PaintingOrder.h"

#include "engine/PaintingContext.h"
#include "engine/Random.h"
#include "engine/Rasterizer.h"
#include "engine/StrokeSort.h"
#include "tests/unit/engine/RasterTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace rastertesting;

namespace {

// A small fixed sequence for the strokes' places and looks.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : mState(seed) {}
    std::int32_t Between(std::int32_t low, std::int32_t high)
    {
        mState = mState * 1664525u + 1013904223u;
        // Both ends are included, so high must not be below low: at high = low - 1 the remainder
        // would be by zero. Between(0, 8) takes a remainder by 9. The shift drops the low bits,
        // which repeat after short periods in a sequence modulo 2^32.
        return low + static_cast<std::int32_t>((mState >> 8) % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint32_t mState;
};

struct Area {
    std::int32_t width;
    std::int32_t height;
    // QDRect lists top, left, bottom, right, so height comes before width.
    QDRect Rect() const { return QDRect{0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)}; }
};

// Strokes as the first pass leaves them: boxes computed, culled when they
// miss the area (and one in nine culled for their scale), sorted by top.
std::vector<StrokeEntry> FirstPassStrokes(const PaintingContext& painting, std::uint32_t seed, int count,
                                         const Area& area, std::int32_t largestScale)
{
    Draws draws(seed);
    std::vector<StrokeEntry> strokes;
    for (int i = 0; i < count; ++i) {
        StrokeEntry stroke = MakeStroke(static_cast<std::int16_t>(draws.Between(-30, area.width + 30)),
                                        static_cast<std::int16_t>(draws.Between(-30, area.height + 30)),
                                        draws.Between(8, largestScale), static_cast<std::uint8_t>(draws.Between(0, 255)),
                                        1, 2, 3, 200);
        // The scale draw comes first and short-circuits: a stroke culled by it never reaches
        // StrokeBounds and keeps the top of 0 that MakeStroke gave it. ListOrders therefore has to
        // skip culled strokes while still stepping past them.
        stroke.culled = (draws.Between(0, 8) == 0 || !StrokeBounds(painting, stroke, area.Rect())) ? 1 : 0;
        strokes.push_back(stroke);
    }
    SortStrokeEntries(strokes.data(), static_cast<std::int32_t>(strokes.size()), StrokeKey::Top);
    return strokes;
}

// The active list run row by row: every row's list, head first, random
// layering drawing from `random`.
std::vector<std::vector<std::int32_t>> ListOrders(const PaintingContext& painting, std::vector<StrokeEntry> strokes,
                                                  const Area& area, Layering layering, RandomSequence& random)
{
    // Sized once and never grown, so the raster pointers stored in the strokes stay valid. The
    // strokes come by value since the run writes those pointers.
    std::vector<StrokeRaster> rasters(strokes.size());
    std::vector<std::uint8_t> row(static_cast<std::size_t>(area.width) * 3), coverage(row.size());
    const QDRect rect = area.Rect();
    std::vector<std::int32_t> active;
    std::vector<std::vector<std::int32_t>> orders;
    const auto begin = [&](std::int32_t index) {
        strokes[index].raster = &rasters[index];
        const double scale = strokes[index].scale * kByteScale;
        return BeginStroke(painting, &rasters[index], strokes[index].angleIndex, scale, scale, strokes[index].x,
                           strokes[index].y);
    };
    const auto activate = [&](std::int32_t index) {
        std::size_t place = 0;
        if (!active.empty() && layering == Layering::Random) {
            // A new stroke never goes ahead of the head, and never last once two are active. With
            // five active, behind is 4 and the place is 1 to 4; with one or two active the place
            // is 1 and no number is drawn. The number of draws must match what PaintingOrder does,
            // or the final random states differ. Ordered layering inserts at 0, the head.
            const std::uint32_t behind = static_cast<std::uint32_t>(active.size() - 1);
            place = 1 + (behind > 1 ? static_cast<std::uint32_t>(random.Rand()) % behind : 0);
        }
        active.insert(active.begin() + static_cast<std::ptrdiff_t>(place), index);
    };
    std::int32_t current = 0;
    const auto count = static_cast<std::int32_t>(strokes.size());
    for (std::int32_t r = 0; r < area.height; ++r) {
        // Finds strokes on row 0 alone, those whose top lies above the area: the loop further down
        // has taken every top up to r before the next row begins.
        for (; current < count && strokes[current].top < r; ++current) {
            if (strokes[current].culled || !begin(current))
                continue;
            bool finished = false;
            // Steps the raster down to the first visible row. A stroke that ends on the way is
            // never activated, so it also draws no random number.
            while (!finished && rasters[current].row < rect.top)
                finished = PaintStrokeRow(painting, strokes[current], row.data(), coverage.data(), rect);
            if (!finished)
                activate(current);
        }
        for (; current < count && strokes[current].top <= r; ++current)
            if (!strokes[current].culled && begin(current))
                activate(current);
        // Recorded before painting, since a stroke that finishes on this row still paints it and
        // is dropped from the list right after.
        orders.push_back(active);
        std::vector<std::int32_t> kept;
        for (std::int32_t index : active)
            if (!PaintStrokeRow(painting, strokes[index], row.data(), coverage.data(), rect))
                kept.push_back(index);
        active = kept;
    }
    return orders;
}

// The strokes the computed spans put on row r, by depth.
std::vector<std::int32_t> SpanOrder(const PaintingOrder& order, const std::vector<StrokeEntry>& strokes, std::int32_t r)
{
    std::vector<std::int32_t> crossing;
    // A span includes both its first and its last row, matching a list that is recorded before
    // finished strokes leave it.
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(strokes.size()); ++index)
        if (order[index].lastRow != kNeverPainted && ActivationRow(strokes[index].top) <= r && order[index].lastRow >= r)
            crossing.push_back(index);
    // std::sort does not keep equal elements in order, so the comparison relies on strokes that
    // share a row having distinct depths.
    std::sort(crossing.begin(), crossing.end(),
              [&](std::int32_t a, std::int32_t b) { return order[a].depth < order[b].depth; });
    return crossing;
}

struct OrderCase {
    const char* name;
    Layering layering;
    int strokes;
    // In 1/255 of the brush size: 120 makes the 37-pixel brush at most about 17 wide, 1500 about
    // 218, more than twice a 90-pixel area.
    std::int32_t largestScale;
    Area area;
};

}  // namespace

TEST(PaintingOrder, IsTheOrderTheActiveListPaintsEveryRowIn)
{
    PaintingContext painting;
    ScopedBrush brush(painting, 37, 23,
                      [](int column, int row) { return static_cast<std::uint8_t>(1 + column + row); });
    const OrderCase cases[] = {
        {"random, small strokes", Layering::Random, 900, 120, {160, 120}},
        {"random, large strokes reaching past every edge", Layering::Random, 300, 1500, {90, 70}},
        {"ordered, small strokes", Layering::Ordered, 900, 120, {160, 120}},
        {"ordered, large strokes", Layering::Ordered, 300, 1500, {90, 70}},
        {"random, one row", Layering::Random, 600, 400, {50, 1}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetRowLimit(painting, c.area.width, c.area.height);
        const std::vector<StrokeEntry> strokes = FirstPassStrokes(painting, 17, c.strokes, c.area, c.largestScale);
        RandomSequence listDraws;
        listDraws.Seed(99);
        const std::vector<std::vector<std::int32_t>> expected =
            ListOrders(painting, strokes, c.area, c.layering, listDraws);
        const std::uint32_t drawnState = listDraws.State();

        StrokeList list;
        // Compute gets a copy to point at, so SpanOrder later reads the same strokes that
        // ListOrders was given.
        std::vector<StrokeEntry> copy = strokes;
        list.entries = copy.data();
        list.count = list.capacity = static_cast<std::int32_t>(copy.size());
        RandomSequence orderDraws;
        orderDraws.Seed(99);
        HostCallbacks callbacks;
        CancelPoll cancel(callbacks);
        PaintingOrder order;
        ASSERT_EQ(order.Compute(list, StrokeFrameOf(painting), orderDraws, c.area.height, c.layering, cancel, nullptr),
                  0);
        EXPECT_EQ(orderDraws.State(), drawnState) << "the same random numbers, in the same sequence";
        std::size_t mostActive = 0;
        for (std::int32_t r = 0; r < c.area.height; ++r) {
            ASSERT_EQ(SpanOrder(order, strokes, r), expected[static_cast<std::size_t>(r)]) << "row " << r;
            mostActive = std::max(mostActive, expected[static_cast<std::size_t>(r)].size());
        }
        // MostActive has to be an upper bound for the rows' counts; it need not equal the largest.
        EXPECT_GE(order.MostActive(), static_cast<std::int32_t>(mostActive));
        // Under random layering a number is drawn only when three or more strokes are already
        // active, so a row of four proves that at least one was drawn.
        EXPECT_GT(mostActive, 3u) << "strokes overlap";
    }
}

TEST(PaintingOrder, StopsWhenTheHostSaysSo)
{
    PaintingContext painting;
    ScopedBrush brush(painting, 9, 9, [](int, int) { return 200; });
    const Area area{300, 300};
    SetRowLimit(painting, area.width, area.height);
    std::vector<StrokeEntry> strokes = FirstPassStrokes(painting, 5, 50000, area, 40);
    StrokeList list;
    list.entries = strokes.data();
    list.count = list.capacity = static_cast<std::int32_t>(strokes.size());
    HostCallbacks callbacks;
    callbacks.abort = []() -> host::HostBoolean { return 1; };
    CancelPoll cancel(callbacks);
    PaintingOrder order;
    // The poll asks the host only once some time has passed: stop the clock
    // from mattering by replaying until it does.
    std::int16_t result = 0;
    // Each attempt replays the whole list with the same CancelPoll until the poll asks the host,
    // whose abort answers 1. The bound of 1000 keeps a poll that never asks from looping forever.
    for (int attempt = 0; attempt < 1000 && result == 0; ++attempt)
        result = order.Compute(list, StrokeFrameOf(painting), painting.random, area.height, Layering::Random, cancel,
                               nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(order.MostActive(), 0) << "nothing is left of a replay that stopped";
}
