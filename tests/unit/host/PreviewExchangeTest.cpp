// The thumbnail and preview pixels on their way from the host into the
// editor's pictures, and the rectangles that choose them.
#include "host/run/PreviewExchange.h"

#include "host/run/PreviewScreens.h"
#include "tests/unit/host/PreviewTesting.h"

#include <gtest/gtest.h>

using namespace previewtesting;

namespace {

// Checks the preview's way from host pixels to pictures: sizing the thumbnail and screens, filling
// them, and choosing, clamping and marking the previewed region. The functions share state through
// Run() and the host's Record(), so a test first sets the image, the requested rectangle or the
// pictures, then calls the function and reads the result back. Pixel sources encode their own
// coordinates in their colours, so a wrong row, column or channel order shows up as a wrong value.
constexpr QDRect kWindow{0, 0, 148, 148};

// Takes left, top, right, bottom, while QDRect stores top, left, bottom, right: Rect(10, 5, 410,
// 105) becomes {5, 10, 105, 410}. The casts narrow to 16 bits, so the sides must fit that range.
QDRect Rect(int left, int top, int right, int bottom)
{
    return QDRect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(bottom),
                  static_cast<std::int16_t>(right)};
}

void ExpectRect(const QDRect& actual, const QDRect& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

class PreviewExchangeTest : public PreviewTest {};

}  // namespace

TEST_F(PreviewExchangeTest, FitsTheThumbnailToTheImageWindow)
{
    // The longer side shrinks to the window's 148 and the other keeps the proportion: for 400 by
    // 100 the height is 100 * 148 / 400 = 37. The last case is the same size away from the corner,
    // which must make no difference.
    struct Case {
        QDRect filter;
        std::int32_t width;
        std::int32_t height;
    } cases[] = {
        {Rect(0, 0, 400, 100), 148, 37},
        {Rect(0, 0, 100, 400), 37, 148},
        {Rect(0, 0, 300, 300), 148, 148},
        {Rect(0, 0, 60, 30), 60, 30},  // smaller than the window: its own size
        {Rect(50, 20, 450, 120), 148, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ASSERT_EQ(AllocateThumbnail(c.filter, kWindow, Rect(0, 0, 20, 20)), 0);
        EXPECT_EQ(WorldWidth(::Run().gThumbnail), c.width);
        EXPECT_EQ(WorldHeight(::Run().gThumbnail), c.height);
        // The two screens take their size from the third argument, not from the thumbnail.
        EXPECT_EQ(WorldWidth(::Run().gBeforeScreen), 20);
        EXPECT_EQ(WorldHeight(::Run().gAfterScreen), 20);
    }
}

TEST_F(PreviewExchangeTest, StoresEveryThumbnailRowFromItsSampledHostRow)
{
    const QDRect filter = Rect(10, 5, 410, 105);
    SetImage(filter, 500, 200);
    ASSERT_EQ(AllocateThumbnail(filter, kWindow, Rect(0, 0, 100, 100)), 0);
    ASSERT_EQ(WorldHeight(::Run().gThumbnail), 37);
    // Host row y, pixel x: red = x & 255, green = y, blue = x >> 8.
    Record().inRect = host::HostRect{filter.top, filter.left, static_cast<std::int16_t>(filter.top + 1), filter.right};
    std::vector<int> requestedRows;
    std::int16_t action = 0;
    int calls = 0;
    // The test sets only the first request. StoreThumbnailRow stores the row it is given and moves
    // inRect to the next host row, returning 0 until the last thumbnail row is in. The limit of
    // 100 calls ends the loop if that never happens.
    do {
        const int hostRow = Record().inRect.top;
        EXPECT_EQ(Record().inRect.bottom, hostRow + 1);
        EXPECT_EQ(Record().inRect.left, filter.left);
        requestedRows.push_back(hostRow);
        // Pixel 0 of the delivered row is the filter's left edge, image column 10, so x counts
        // from the filter and not from the image.
        HostPixels row = MakeHostPixels(400, 1, 0, [hostRow](int x, int) {
            return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(hostRow),
                                               static_cast<std::uint8_t>(x >> 8)};
        });
        action = StoreThumbnailRow(row.bytes.data(), calls);
        ++calls;
    } while (action == 0 && calls < 100);
    EXPECT_EQ(action, kActionThumbnailDone);
    EXPECT_EQ(calls, 37);

    const WorldPixels thumbnail = ReadWorld(::Run().gThumbnail);
    for (int k : {0, 1, 18, 36}) {
        SCOPED_TRACE(k);
        // Thumbnail row 18 comes from host row 5 + 18 * 100 / 37 = 53, and the last one, 36, from
        // row 102.
        EXPECT_EQ(requestedRows[static_cast<std::size_t>(k)], filter.top + k * 100 / 37);
        for (int i : {0, 1, 74, 147}) {
            // Column 147 samples x = 147 * 400 / 148 = 397, stored as red 141 and blue 1. Blue is
            // needed because red alone repeats after 256 columns.
            const int source = i * 400 / 148;
            const auto pixel = thumbnail.Pixel(i, k);
            EXPECT_EQ(pixel[0], source >> 8);  // blue first
            EXPECT_EQ(pixel[1], requestedRows[static_cast<std::size_t>(k)]);
            EXPECT_EQ(pixel[2], source & 255);
        }
    }
}

TEST_F(PreviewExchangeTest, CentresTheFirstRegionOnTheSelection)
{
    // The region is a square, its side the smallest of the window and the two filter sides,
    // rounded down to even. For 300 by 200 it starts at (300 - 148) / 2 = 76 and (200 - 148) / 2 =
    // 26; for 50 by 30 the side is 30 and the left edge 10. A filter away from the corner adds its
    // own left and top.
    struct Case {
        const char* name;
        QDRect filter;
        std::int32_t size;
        QDRect region;
    } cases[] = {
        {"300 by 200, window 148", Rect(0, 0, 300, 200), 148, Rect(76, 26, 224, 174)},
        {"small selection", Rect(0, 0, 50, 30), 148, Rect(10, 0, 40, 30)},
        {"odd side rounds down", Rect(0, 0, 31, 31), 148, Rect(0, 0, 30, 30)},
        {"away from the corner", Rect(100, 40, 400, 240), 148, Rect(176, 66, 324, 214)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(InitialPreviewRegion(c.filter, c.size), c.region);
    }
}

TEST_F(PreviewExchangeTest, ClampsPreviewRequestsInsideTheImage)
{
    // A request is moved, not cut, so it keeps its 148 by 148 size: 200 to 348 passes the right
    // edge at 300 by 48 and becomes 152 to 300.
    struct Case {
        const char* name;
        bool floating;
        QDRect request;
        QDRect clamped;
    } cases[] = {
        {"left edge at -12", false, Rect(-12, 10, 136, 158), Rect(0, 10, 148, 158)},
        {"top above the image", false, Rect(10, -3, 158, 145), Rect(10, 0, 158, 148)},
        {"past the image's right", false, Rect(200, 0, 348, 148), Rect(152, 0, 300, 148)},
        {"past the image's bottom", false, Rect(0, 100, 148, 248), Rect(0, 52, 148, 200)},
        {"inside stays", false, Rect(5, 6, 153, 154), Rect(5, 6, 153, 154)},
        {"floating: the filter rectangle's far edge", true, Rect(150, 0, 298, 148), Rect(102, 0, 250, 148)},
    };
    // The filter rectangle is smaller than the 300 by 200 image, so the results show which limit
    // applied: a floating selection stops at 250, the others at the image's edge.
    SetImage(Rect(0, 0, 250, 180), 300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().isFloating = c.floating ? 1 : 0;
        // ClampPreviewRequest changes its argument in place, so it gets a copy of the constant
        // case.
        QDRect request = c.request;
        ClampPreviewRequest(request);
        ExpectRect(request, c.clamped);
    }
}

TEST_F(PreviewExchangeTest, StoresPreviewPixelsBlueFirstWithAZeroFourthByte)
{
    ASSERT_EQ(AllocatePreviewScreens(Rect(0, 0, 2, 2)), 0);
    Record().inRect = host::HostRect{0, 0, 2, 2};
    // Red is 10, 11, 12 and 13 over the four pixels, so swapped axes or a wrong row step would be
    // noticed.
    HostPixels pixels = MakeHostPixels(2, 2, 5, [](int x, int y) {
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(10 + x + 2 * y), 20, 30};
    });
    ASSERT_EQ(PreviewStoreImage(pixels.bytes.data(), pixels.rowBytes), 0);
    const WorldPixels before = ReadWorld(::Run().gBeforeScreen);
    EXPECT_EQ(before.Pixel(0, 0), (std::array<std::uint8_t, 4>{30, 20, 10, 0}));
    EXPECT_EQ(before.Pixel(1, 0), (std::array<std::uint8_t, 4>{30, 20, 11, 0}));
    EXPECT_EQ(before.Pixel(1, 1), (std::array<std::uint8_t, 4>{30, 20, 13, 0}));
}

TEST_F(PreviewExchangeTest, ReadsNoMoreThanTheHostDelivered)
{
    // A 31 by 31 selection: the first screens are 31 pixels, the region 30.
    ASSERT_EQ(AllocatePreviewScreens(Rect(0, 0, 31, 31)), 0);
    // The delivered rectangle is one pixel smaller than the screens each way, so the copy must be
    // bounded by inRect.
    Record().inRect = host::HostRect{0, 0, 30, 30};
    HostPixels pixels = MakeHostPixels(30, 30, 0, [](int, int) { return std::array<std::uint8_t, 3>{1, 2, 3}; });
    ASSERT_EQ(PreviewStoreImage(pixels.bytes.data(), pixels.rowBytes), 0);
    const WorldPixels before = ReadWorld(::Run().gBeforeScreen);
    EXPECT_EQ(before.Pixel(29, 29), (std::array<std::uint8_t, 4>{3, 2, 1, 0}));
    EXPECT_EQ(before.Pixel(30, 30)[0], kNewWorldGray) << "the extra column and row keep their gray";

    // Rows too short for the screen, or no pixels at all, are not read.
    for (std::int32_t rowBytes : {0, 30 * 3 - 1}) {
        SCOPED_TRACE(rowBytes);
        // 89 bytes is one short of 30 pixels of three bytes. The call still returns 0: unusable
        // rows are skipped, not reported as an error.
        EXPECT_EQ(PreviewStoreImage(pixels.bytes.data(), rowBytes), 0);
    }
    EXPECT_EQ(PreviewStoreImage(nullptr, 90), 0);
}

TEST_F(PreviewExchangeTest, MapsTheRegionOntoTheThumbnailAsASquare)
{
    // The marquee is in window coordinates, with the thumbnail centred. In the last case the
    // thumbnail is 148 by 37, so its top margin is (148 - 37) / 2 = 55; the region's left edge
    // falls at 150 * 148 / 400 = 55 and its side of 100 becomes 37, ending at 92.
    struct Case {
        const char* name;
        QDRect filter;
        QDRect region;
        QDRect marquee;
    } cases[] = {
        {"300 by 200 at the corner", Rect(0, 0, 300, 200), Rect(76, 26, 224, 174), Rect(37, 37, 109, 109)},
        {"the same selection away from the corner", Rect(100, 40, 400, 240), Rect(176, 66, 324, 214),
         Rect(37, 37, 109, 109)},
        {"400 by 100: cut to the shorter side", Rect(0, 0, 400, 100), Rect(150, 0, 250, 100), Rect(55, 55, 92, 92)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(MarqueeRectFor(c.filter, kWindow, c.region), c.marquee);
    }
}

TEST_F(PreviewExchangeTest, SamplesTheThumbnailInsideItsEdges)
{
    ASSERT_EQ(AllocateThumbnail(Rect(0, 0, 4, 2), kWindow, Rect(0, 0, 2, 2)), 0);
    // Blue holds the row and red the column, so a sampled colour names the pixel it came from.
    // Points outside the 4 by 2 thumbnail take the nearest edge pixel: (9, 7) reads (3, 1).
    FillWorld(::Run().gThumbnail, [](int x, int y) {
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(y), 0, static_cast<std::uint8_t>(x), 0};
    });
    struct Case {
        std::int32_t x, y;
        std::uint8_t red, blue;
    } cases[] = {{1, 1, 1, 1}, {-5, 0, 0, 0}, {9, 7, 3, 1}, {3, -1, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const ThumbnailColor color = SampleThumbnail(c.x, c.y);
        EXPECT_EQ(color.red, c.red);
        EXPECT_EQ(color.blue, c.blue);
    }
    // With the pictures gone, sampling has to give black instead of reading released pixels.
    DisposePreviewPictures();
    const ThumbnailColor none = SampleThumbnail(0, 0);
    EXPECT_EQ(none.red + none.green + none.blue, 0);
}
