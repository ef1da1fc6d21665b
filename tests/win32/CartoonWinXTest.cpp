// The illustration window base: its sample grid, fitting to the image's
// proportions, and mouse tracking pinned to the limit rectangle with real
// windows, captures and cursor moves.
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/TestWindows.h"
#include "ui/win32/CartoonWinX.h"
#include "ui/win32/FrameworkState.h"
#include "ui/win32/SampleGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SampleGrid, SquareGetsSevenBySeven)
{
    const SampleGrid grid = LayoutSampleGrid(200, 200);
    EXPECT_EQ(grid.columnCount, 7);
    EXPECT_EQ(grid.rowCount, 7);
    // Each position is (0.07 + i * 0.142) * 200 cut to a whole number: i = 1 gives 42.4, so 42,
    // and i = 4 gives 127.6, so 127.
    const std::int16_t expected[7] = {14, 42, 70, 99, 127, 156, 184};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.columns[i], expected[i]);
        EXPECT_EQ(grid.rows[i], expected[i]);
        EXPECT_DOUBLE_EQ(grid.columnFractions[i], 0.07 + i * 0.142);
    }
    // Steps and sizes are cut, not rounded: 200 * 0.142 = 28.4 gives 28, and 200 * 0.0525 = 10.5
    // gives 10.
    EXPECT_EQ(grid.longStep, 28);
    EXPECT_EQ(grid.shortStep, 28);
    EXPECT_EQ(grid.sampleSize, 10);
}

// The long side always gets seven samples here. Across it, c is the short side over the long one
// and m = (c - 0.14) / 0.142 is how many steps fit between the margins. Rounded, that is k, giving
// k + 1 samples spread evenly. For 300 x 200, m = 3.709 gives k = 4, five rows and a step of 300 *
// 0.5267 / 4 = 39.5, cut to 39. In the last row the product falls just under 160, hence 159.
TEST(SampleGrid, OblongRectanglesFitAsManySamplesAsTheMarginsAllow)
{
    struct Case {
        int width;
        int height;
        int columns;
        int rows;
        int shortStep;
    };
    const Case cases[] = {
        {100, 200, 4, 7, 24},    // tall: c = 0.5, m = 2.535 -> k = 3
        {200, 100, 7, 4, 24},    // wide: the same turned
        {300, 200, 7, 5, 39},    // c = 0.667, m = 3.709 -> k = 4
        {1000, 300, 7, 2, 159},  // c = 0.3, m = 1.127 -> k = 1
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.width << " x " << test.height);
        const SampleGrid grid = LayoutSampleGrid(test.width, test.height);
        EXPECT_EQ(grid.columnCount, test.columns);
        EXPECT_EQ(grid.rowCount, test.rows);
        EXPECT_EQ(grid.shortStep, test.shortStep);
        const int longSide = test.width > test.height ? test.width : test.height;
        EXPECT_EQ(grid.longStep, static_cast<int>(longSide * 0.142));
        EXPECT_EQ(grid.sampleSize, static_cast<int>(longSide * 0.0525));
        // Every sample keeps the margin of 0.07 of the long side.
        const int shortSide = test.width > test.height ? test.height : test.width;
        // The short side runs down the rows of a wide rectangle and across the columns of a tall
        // one.
        const std::int16_t* across = test.width > test.height ? grid.rows : grid.columns;
        const int count = test.width > test.height ? grid.rowCount : grid.columnCount;
        EXPECT_EQ(across[0], static_cast<int>(longSide * 0.07));
        // The extra 1 allows for cutting to whole pixels. For 100 x 200 the last column is near
        // 86, and the limit is 100 - 14 + 1 = 87.
        EXPECT_LE(across[count - 1], shortSide - static_cast<int>(longSide * 0.07) + 1);
    }
}

TEST(SampleGrid, VeryThinRectangleGetsOneCentredSampleAcross)
{
    // Here c is 0.1, less than the two margins of 0.07 together, so no step fits and a single
    // sample goes in the middle.
    const SampleGrid grid = LayoutSampleGrid(1000, 100);
    EXPECT_EQ(grid.columnCount, 7);
    EXPECT_EQ(grid.rowCount, 1);
    EXPECT_EQ(grid.rows[0], 50) << "the middle of the short side";
    EXPECT_EQ(grid.shortStep, 0);
    const SampleGrid tall = LayoutSampleGrid(3, 900);
    EXPECT_EQ(tall.columnCount, 1);
    EXPECT_EQ(tall.rowCount, 7);
    // Half of 3, cut to 1.
    EXPECT_EQ(tall.columns[0], 1);
    EXPECT_EQ(LayoutSampleGrid(0, 100).rowCount, 0) << "an empty rectangle has no grid";
}

TEST(SampleGrid, FractionsArePublishedForTheIllustrations)
{
    PublishGridFractions(LayoutSampleGrid(200, 100));
    EXPECT_DOUBLE_EQ(gColumnFractions[6], 0.07 + 6 * 0.142);
    // The short side is 0.5 of the long one and has four rows, so three steps share 0.5 - 0.14:
    // row 1 lies at 0.07 + 0.12 = 0.19.
    EXPECT_DOUBLE_EQ(gRowFractions[1], 0.07 + (0.5 - 0.14) / 3);
    // Publishing must clear the entries beyond the grid's four rows, since the arrays are global
    // and could still hold a larger grid.
    EXPECT_DOUBLE_EQ(gRowFractions[4], 0.0) << "unused rows";
}

// Small images are centred at their own size and larger ones shrunk to fit. The right and bottom
// results are the last pixel inside: 60 x 40 starts at 10 + (100 - 60) / 2 = 30 and ends at 30 +
// 60 - 1 = 89.
TEST(CartoonWinX, FitToImageKeepsTheImageProportions)
{
    struct Case {
        int imageWidth;
        int imageHeight;
        RECT expected;
    };
    // Into (10, 20)-(110, 100): 100 wide, 80 tall.
    const Case cases[] = {
        {60, 40, RECT{30, 40, 89, 79}},     // landscape, fits unscaled, centred
        {200, 100, RECT{10, 35, 109, 84}},  // landscape, scaled to the width: 50 tall
        {40, 60, RECT{40, 30, 79, 89}},     // portrait, fits
        {100, 160, RECT{35, 20, 84, 99}},   // portrait, scaled to the height: 50 wide
        {80, 80, RECT{20, 20, 99, 99}},     // square counts as portrait
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.imageWidth << " x " << test.imageHeight);
        RECT rect{10, 20, 110, 100};
        CartoonWinX::FitToImage(rect, test.imageWidth, test.imageHeight);
        EXPECT_EQ(rect.left, test.expected.left);
        EXPECT_EQ(rect.top, test.expected.top);
        EXPECT_EQ(rect.right, test.expected.right);
        EXPECT_EQ(rect.bottom, test.expected.bottom);
    }
    RECT unchanged{1, 2, 3, 4};
    CartoonWinX::FitToImage(unchanged, 0, 0);
    EXPECT_EQ(unchanged.right, 3) << "no image: unchanged";
    // The scale is image width over rectangle width, 300 / 100; a rectangle without width gives 0
    // instead of a division by zero.
    EXPECT_FLOAT_EQ(CartoonWinX::ImageScale(RECT{0, 0, 100, 50}, 300), 3.0f);
    EXPECT_FLOAT_EQ(CartoonWinX::ImageScale(RECT{0, 0, 0, 50}, 300), 0.0f);
}

// Records each point handed to Track, so a test can see both the pinned position and how often it
// was reported.
class TrackingCartoon : public CartoonWinX {
public:
    using CartoonWinX::CartoonWinX;
    void Track(POINT point) override { tracked.push_back(point); }
    std::vector<POINT> tracked;
};

TEST(CartoonWinX, TrackingIsPinnedToTheLimitRectangle)
{
    testwin::HostWindow host;
    testwin::RecordingWindow panel(host.Get(), RECT{200, 200, 400, 400});
    ASSERT_TRUE(panel.CreateModeless());
    panel.Show();
    TrackingCartoon cartoon(GetModuleHandleA(nullptr), panel.GetHandle(), RECT{20, 20, 120, 100}, nullptr, &panel);
    ASSERT_TRUE(cartoon.Create());
    cartoon.ShowNow();
    char className[32] = {};
    GetClassNameA(cartoon.GetHandle(), className, sizeof(className));
    EXPECT_STREQ(className, "CartoonWinX");
    EXPECT_EQ(GetWindowLongPtrA(cartoon.GetHandle(), GWLP_ID), 21897);
    EXPECT_EQ(GetParent(cartoon.GetHandle()), panel.GetHandle());
    // The order is top, left, bottom, right: y stays within 10 to 70 and x within 10 to 90.
    cartoon.SetLimit(QDRect{10, 10, 70, 90});
    const HWND window = cartoon.GetHandle();
    scripted::MoveTo(window, POINT{30, 30});
    EXPECT_EQ(GetCursor(), LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(131)))
        << "the illustration cursor while nothing is dragged";

    scripted::Press(window, POINT{40, 30});
    EXPECT_TRUE(cartoon.IsTracking());
    EXPECT_EQ(GetCapture(), window);
    EXPECT_EQ(GetCursor(), nullptr) << "the cursor hides while dragging";
    scripted::MoveTo(window, POINT{150, -40});
    // The press itself tracks one point and the move adds the second, with x pinned from 150 to 90
    // and y from -40 to 10.
    ASSERT_EQ(cartoon.tracked.size(), 2u);
    EXPECT_EQ(cartoon.tracked[1].x, 90);
    EXPECT_EQ(cartoon.tracked[1].y, 10);
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    EXPECT_EQ(cursor.x, 90) << "the hidden cursor stays on the edge";
    EXPECT_EQ(cursor.y, 10);
    // Further out in both directions, but pinned to the same corner (90, 10).
    scripted::MoveTo(window, POINT{200, -90});
    EXPECT_EQ(cartoon.tracked.size(), 2u) << "the same pinned point is not tracked again";
    scripted::Release(window, POINT{200, -90});
    EXPECT_FALSE(cartoon.IsTracking());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(32512))) << "the arrow again";

    const std::size_t before = cartoon.tracked.size();
    // Client x of -5 lies left of the window, so the press must not begin a drag.
    scripted::Press(window, POINT{-5, 30});
    EXPECT_EQ(cartoon.tracked.size(), before) << "a press outside the window starts nothing";
}

TEST(CartoonWinX, BackgroundMakesTheOffscreenAndTheGrid)
{
    testwin::HostWindow host;
    CartoonWinX cartoon(GetModuleHandleA(nullptr), host.Get(), RECT{0, 0, 140, 70}, nullptr, nullptr);
    testwin::Canvas canvas(1, 1, RGB(0, 0, 0));
    // The offscreen does not exist until the first DrawBackground, which also lays out the grid;
    // for 140 x 70 that is seven columns by four rows.
    EXPECT_EQ(cartoon.GetOffscreen(), nullptr);
    cartoon.DrawBackground(canvas.Get());
    ASSERT_NE(cartoon.GetOffscreen(), nullptr);
    EXPECT_EQ(cartoon.Grid().columnCount, 7);
    EXPECT_EQ(cartoon.Grid().rowCount, 4);
    cartoon.DestroyOffscreen();
    EXPECT_EQ(cartoon.GetOffscreen(), nullptr);
}

}  // namespace
