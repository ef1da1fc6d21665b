// The drawing layer on real device contexts: the current port's lines,
// ovals and pen modes, DrawContext, fonts, and the rectangle and memory
// helpers.
#include "tests/win32/TestWindows.h"
#include "ui/win32/CurrentPort.h"
#include "ui/win32/DrawContext.h"
#include "ui/win32/FontHandle.h"
#include "ui/win32/MemoryHelpers.h"
#include "ui/win32/RectangleHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testwin::Canvas;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The hook is a plain function pointer that can carry no state of its own, so the log it fills has
// to live at namespace scope. SetUp empties it, which keeps one test's entries out of the next
// test's exact comparison.
std::vector<std::string> gReported;

void RecordOperation(const char* operation)
{
    gReported.push_back(operation);
}

// Installs the recording hook and takes the device context out afterwards.
class PortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gReported.clear();
        SetUnsupportedOperationHook(&RecordOperation);
    }
    void TearDown() override
    {
        // The canvases are locals of the test bodies and no longer exist when TearDown runs, so
        // the port must let go of their handle here. The next test would otherwise start with a
        // context that belongs to nobody.
        SetPortDC(nullptr);
        SetUnsupportedOperationHook(nullptr);
    }
};

// Takes top, left, bottom, right, the member order of QDRect and not the left, top, right, bottom
// of a Windows RECT. The casts are needed because braces refuse to narrow an int; a value outside
// 16 bits would be cut without a message.
QDRect Rect(int top, int left, int bottom, int right)
{
    return QDRect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left), static_cast<std::int16_t>(bottom),
                  static_cast<std::int16_t>(right)};
}

TEST_F(PortTest, OvalsIncludeTheRightAndBottomEdges)
{
    for (auto paint : {&FrameOval, &PaintOval}) {
        // A fresh canvas per pass, so that ink left by FrameOval cannot satisfy the checks on
        // PaintOval.
        Canvas canvas(16, 16, kWhite);
        SetPortDC(canvas.Get());
        ForeColor(kBlackColor);
        paint(Rect(0, 0, 10, 10));
        // The samples sit at the middle of the four sides, where an oval touches its bounds; the
        // corners stay blank. GDI's own ellipse stops short of the right and bottom edges, so ink
        // in row 10 and column 10 means the port draws one pixel further than a bare Ellipse(0, 0,
        // 10, 10) would.
        EXPECT_EQ(canvas.Pixel(5, 0), kBlack) << "top";
        EXPECT_EQ(canvas.Pixel(5, 10), kBlack) << "bottom row 10 is drawn";
        EXPECT_EQ(canvas.Pixel(10, 5), kBlack) << "right column 10 is drawn";
        EXPECT_EQ(canvas.Pixel(11, 5), kWhite);
        EXPECT_EQ(canvas.Pixel(5, 11), kWhite);
    }
    EXPECT_TRUE(gReported.empty());
}

TEST_F(PortTest, PaintedOvalIsFilledAndFramedOvalIsNot)
{
    Canvas framed(16, 16, kWhite);
    SetPortDC(framed.Get());
    ForeColor(kBlackColor);
    FrameOval(Rect(0, 0, 10, 10));
    // The centre pixel separates the two operations: an outline leaves it as it was, a fill covers
    // it.
    EXPECT_EQ(framed.Pixel(5, 5), kWhite);
    Canvas painted(16, 16, kWhite);
    SetPortDC(painted.Get());
    // Colour channels have 16 bits, so 0xFFFF is full red and arrives on the canvas as 255.
    RGBForeColor(QDColor{0xFFFF, 0, 0});
    PaintOval(Rect(0, 0, 10, 10));
    EXPECT_EQ(painted.Pixel(5, 5), RGB(255, 0, 0)) << "in the foreground colour";
}

TEST_F(PortTest, FrameRectDrawsLinesThroughTheCorners)
{
    Canvas canvas(16, 16, kWhite);
    SetPortDC(canvas.Get());
    // No colour is set first: the test expects black from the port as it stands once the canvas is
    // in place.
    FrameRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(canvas.Pixel(0, 0), kBlack);
    EXPECT_EQ(canvas.Pixel(5, 0), kBlack);
    EXPECT_EQ(canvas.Pixel(10, 0), kBlack) << "the line from 0 to 10 reaches the right edge";
    EXPECT_EQ(canvas.Pixel(10, 5), kBlack);
    EXPECT_EQ(canvas.Pixel(5, 10), kBlack);
    EXPECT_EQ(canvas.Pixel(0, 5), kBlack);
    // One sample inside and one just past the corner (10, 10): the rectangle is neither filled nor
    // a pixel too large.
    EXPECT_EQ(canvas.Pixel(5, 5), kWhite);
    EXPECT_EQ(canvas.Pixel(11, 11), kWhite);
}

TEST_F(PortTest, ExclusiveOrPenModeInvertsAndDrawingTwiceRestores)
{
    Canvas canvas(16, 16, RGB(10, 200, 60));
    SetPortDC(canvas.Get());
    PenMode(kPatXorMode);
    MoveTo(0, 4);
    LineTo(12, 4);
    // The line inverts what lies under it, channel by channel: 255 - 10 = 245, 255 - 200 = 55, 255
    // - 60 = 195. Three different channel values make sure a plain black or white line could not
    // pass.
    EXPECT_EQ(canvas.Pixel(6, 4), RGB(245, 55, 195));
    EXPECT_EQ(canvas.Pixel(6, 5), RGB(10, 200, 60));
    // Drawing a line moves the current position to its end, here (12, 4), so the start has to be
    // set again for the second pass to cover the same pixels.
    MoveTo(0, 4);
    LineTo(12, 4);
    EXPECT_EQ(canvas.Pixel(6, 4), RGB(10, 200, 60));
    EXPECT_TRUE(gReported.empty());
}

TEST_F(PortTest, ColoursAndUnsupportedOperations)
{
    RGBForeColor(QDColor{0x1234, 0x5678, 0x9ABC});
    // 205 is not a colour constant the port knows. The call must leave the colour alone and add an
    // entry to the log, which is why that entry comes first in the comparison below.
    ForeColor(205);
    QDColor fore{};
    GetForeColor(&fore);
    EXPECT_EQ(fore.red, 0x1234) << "an unknown constant changes nothing";
    // ColorRef keeps the high byte of each 16-bit channel: 0x1234 becomes 0x12, 0x5678 becomes
    // 0x56 and 0x9ABC becomes 0x9A.
    EXPECT_EQ(ColorRef(fore), RGB(0x12, 0x56, 0x9A));
    ForeColor(kWhiteColor);
    GetForeColor(&fore);
    EXPECT_EQ(fore.blue, 0xFFFF);
    RGBBackColor(QDColor{1, 2, 3});
    QDColor back{};
    GetBackColor(&back);
    // A stored value this small shows that the port keeps all 16 bits; reduced to its high byte, 2
    // would have become 0.
    EXPECT_EQ(back.green, 2);

    PenMode(3);
    PenPat(nullptr);
    PaintRect(Rect(0, 0, 4, 4));
    // The log is compared whole, so the order counts and an extra entry fails the test. The
    // successful colour calls and the getters must therefore add nothing.
    EXPECT_EQ(gReported,
              (std::vector<std::string>{"undefined color for ForeColor", "PenMode", "PenPat", "PaintRect"}));
}

TEST_F(PortTest, DrawingWithoutADeviceContextIsSkippedAndReported)
{
    SetPortDC(nullptr);
    MoveTo(1, 1);
    LineTo(2, 2);
    FrameOval(Rect(0, 0, 4, 4));
    PaintOval(Rect(0, 0, 4, 4));
    FrameRect(Rect(0, 0, 4, 4));
    PenMode(kPatXorMode);
    // One entry per call, in call order. LineTo reports under the name WinLineTo, and FrameRect
    // reports once under its own name, not once for each of its lines.
    EXPECT_EQ(gReported, (std::vector<std::string>{"MoveTo", "WinLineTo", "FrameOval", "PaintOval", "FrameRect",
                                                   "PenMode"}));
}

TEST_F(PortTest, WindowPortTakesTheWindowAndItsSize)
{
    testwin::HostWindow host(RECT{10, 10, 210, 160});
    SetPortWindow(host.Get());
    GraphicsPort* port = nullptr;
    GetPort(&port);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->window, host.Get());
    EXPECT_EQ(port->dib, nullptr);
    // Bounds carry the window's size and not its position: 210 - 10 = 200 wide and 160 - 10 = 150
    // high.
    EXPECT_EQ(port->bounds.right, 200);
    EXPECT_EQ(port->bounds.bottom, 150);
    ASSERT_NE(PixMapOf(port), nullptr);
    EXPECT_EQ(PixMapOf(port)->window, host.Get());
    GraphicsPort other{};
    // SetPort hands back the port it was given, and GetPort must then return the same pointer.
    EXPECT_EQ(SetPort(&other), &other);
    GetPort(&port);
    EXPECT_EQ(port, &other);
    // `other` is a local, so it has to stop being the current port before it goes out of scope.
    // TearDown resets the device context and the hook, not the port.
    SetPort(nullptr);
}

TEST(DrawContext, ReleasesOnlyADeviceContextItTook)
{
    testwin::HostWindow host;
    {
        // The inner blocks matter: a DrawContext does its cleaning up in its destructor, so what
        // it leaves behind can be checked after the closing brace.
        DrawContext fromWindow(host.Get());
        EXPECT_TRUE(fromWindow.OwnsDC());
        EXPECT_NE(fromWindow.Get(), nullptr);
    }
    Canvas canvas(8, 8, kWhite);
    HGDIOBJ pen = GetCurrentObject(canvas.Get(), OBJ_PEN);
    {
        DrawContext borrowed(canvas.Get());
        EXPECT_FALSE(borrowed.OwnsDC());
        EXPECT_EQ(GetCurrentObject(canvas.Get(), OBJ_PEN), GetStockObject(BLACK_PEN));
        EXPECT_EQ(GetCurrentObject(canvas.Get(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
        // Changes the raster operation while the context is borrowed, so that the R2_COPYPEN check
        // after the block shows it was put back. `either` is built on top of this changed state
        // and is destroyed first, which leaves `borrowed` to bring back the original settings.
        SetROP2(canvas.Get(), R2_NOT);
        // Given both a device context and a window, the device context wins, so there is nothing
        // to release.
        DrawContext either(canvas.Get(), host.Get());
        EXPECT_FALSE(either.OwnsDC());
    }
    EXPECT_EQ(GetCurrentObject(canvas.Get(), OBJ_PEN), pen) << "what was selected before comes back";
    EXPECT_EQ(GetROP2(canvas.Get()), R2_COPYPEN);
    EXPECT_NE(GetPixel(canvas.Get(), 0, 0), CLR_INVALID) << "the borrowed context still works";
}

TEST(DrawContext, FillsFramesAndWrites)
{
    Canvas canvas(60, 30, kWhite);
    DrawContext context(canvas.Get());
    context.FillRect(RECT{0, 0, 10, 10}, RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(5, 5), RGB(0, 0, 255));
    context.FrameRect(RECT{20, 0, 30, 10}, RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(20, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Pixel(25, 5), kWhite);
    int width = 0;
    int height = 0;
    context.MeasureText("Wide text", nullptr, &width, &height);
    // Loose limits, because a null font leaves the text size to whatever font is in use.
    EXPECT_GT(width, 20);
    EXPECT_GT(height, 5);
    const int before = GetBkMode(canvas.Get());
    context.DrawText("X", POINT{35, 5}, nullptr, RGB(0, 128, 0));
    EXPECT_EQ(GetBkMode(canvas.Get()), before) << "the background mode is restored";
    bool wrote = false;
    // The scan starts at x = 35, to the right of the filled square and of the frame, which end at
    // 10 and 30. A pixel that is not white here can come from the text alone. The exact colour is
    // not compared, since smoothed glyphs need not contain it.
    for (int y = 0; y < 30; ++y)
        for (int x = 35; x < 60; ++x)
            wrote = wrote || canvas.Pixel(x, y) != kWhite;
    EXPECT_TRUE(wrote);
}

TEST(FontHandle, StyleFlagsMakeTheFont)
{
    struct Case {
        unsigned flags;
        LONG weight;
        bool italic;
        bool underline;
        bool strikeOut;
    };
    const Case cases[] = {
        {kFontRegular, FW_DONTCARE, false, false, false},
        {kFontBold, FW_BOLD, false, false, false},
        {kFontItalic | kFontUnderline, FW_DONTCARE, true, true, false},
        {kFontStrikeOut | kFontBold, FW_BOLD, false, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.flags);
        FontHandle font;
        ASSERT_TRUE(font.Create("Arial", 12, test.flags));
        LOGFONTA made{};
        // GetObject returns the description the font was created from, not the face GDI picks when
        // drawing. The checks therefore do not depend on the fonts installed.
        ASSERT_TRUE(GetObjectA(font.Get(), sizeof(made), &made));
        // In a LOGFONT a negative height means the height of the characters and a positive one
        // that of the whole cell, hence -12 for size 12.
        EXPECT_EQ(made.lfHeight, -12) << "the size is the character height";
        EXPECT_EQ(made.lfWeight, test.weight);
        EXPECT_EQ(made.lfItalic != 0, test.italic);
        EXPECT_EQ(made.lfUnderline != 0, test.underline);
        EXPECT_EQ(made.lfStrikeOut != 0, test.strikeOut);
        EXPECT_STREQ(made.lfFaceName, "Arial");
        font.Delete();
        EXPECT_EQ(font.Get(), nullptr);
    }
}

TEST(RectangleHelpers, MapRectRescalesBetweenFrames)
{
    struct Case {
        QDRect rect;
        QDRect source;
        QDRect destination;
        QDRect expected;
    };
    // The second case halves and then shifts: top 10 * 50 / 100 + 5 = 10, left 10 * 50 / 100 + 7 =
    // 12. The third fixes the order of the arithmetic: 4 * 10 / 3 = 13, while a scale cut to 3
    // beforehand would give 12. In the last one the empty source height leaves both axes alone,
    // although its width of 100 could be scaled.
    const Case cases[] = {
        {Rect(10, 10, 20, 30), Rect(0, 0, 100, 100), Rect(0, 0, 200, 200), Rect(20, 20, 40, 60)},
        {Rect(10, 10, 20, 30), Rect(0, 0, 100, 100), Rect(5, 7, 55, 57), Rect(10, 12, 15, 22)},
        {Rect(1, 1, 4, 4), Rect(0, 0, 3, 3), Rect(0, 0, 10, 10), Rect(3, 3, 13, 13)},  // quotients truncated
        {Rect(10, 10, 20, 20), Rect(0, 0, 0, 100), Rect(0, 0, 50, 50), Rect(10, 10, 20, 20)},  // no source height
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expected.right);
        // MapRect changes its first argument in place, so it works on a copy of the constant table
        // entry.
        QDRect rect = test.rect;
        MapRect(rect, test.source, test.destination);
        EXPECT_EQ(rect.top, test.expected.top);
        EXPECT_EQ(rect.left, test.expected.left);
        EXPECT_EQ(rect.bottom, test.expected.bottom);
        EXPECT_EQ(rect.right, test.expected.right);
    }
}

TEST(RectangleHelpers, FitRectKeepsTheProportionsInTheFramesSquare)
{
    struct Case {
        QDRect content;
        QDRect frame;
        QDRect expected;
    };
    // Rectangles are top, left, bottom, right. In the first case the height is 100 * 50 / 200 =
    // 25, which leaves 75 rows; half of that, cut to 37, puts the top at 10 + 37 = 47 and the
    // bottom at 72, so the odd row falls below. In the last case 64 - 21 = 43 rows are free and
    // the top is 21.
    const Case cases[] = {
        {Rect(0, 0, 50, 200), Rect(10, 10, 110, 110), Rect(47, 10, 72, 110)},  // wide: width 100, height 25
        {Rect(0, 0, 300, 150), Rect(0, 0, 100, 100), Rect(0, 25, 100, 75)},    // tall: height 100, width 50
        {Rect(0, 0, 20, 40), Rect(0, 0, 100, 100), Rect(40, 30, 60, 70)},      // small: own size, centred
        {Rect(0, 0, 33, 100), Rect(0, 0, 64, 64), Rect(21, 0, 42, 64)},        // 64 * 33 / 100 = 21
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expected.right);
        QDRect content = test.content;
        FitRect(content, test.frame);
        EXPECT_EQ(content.top, test.expected.top);
        EXPECT_EQ(content.left, test.expected.left);
        EXPECT_EQ(content.bottom, test.expected.bottom);
        EXPECT_EQ(content.right, test.expected.right);
    }
}

TEST(RectangleHelpers, SetAndInset)
{
    QDRect rect{};
    // The arguments run left, top, right, bottom, unlike those of the Rect helper above.
    SetRect(rect, 1, 2, 30, 40);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 40);
    // The first amount is horizontal, the second vertical. Positive shrinks: left 1 + 3 = 4, right
    // 30 - 3 = 27. Negative grows: top 2 - 4 = -2, bottom 40 + 4 = 44.
    InsetRect(rect, 3, -4);
    EXPECT_EQ(rect.left, 4);
    EXPECT_EQ(rect.right, 27);
    EXPECT_EQ(rect.top, -2);
    EXPECT_EQ(rect.bottom, 44);
}

TEST(MemoryHelpers, BlockMoveTakesTheSourceFirstAndAllowsOverlap)
{
    char bytes[] = "abcdefgh";
    // The source comes first, the reverse of memmove. Five bytes, "abcde", land at offset 2 and
    // the final h stays. A simple forward copy would read bytes it had already overwritten and
    // give "abababah".
    BlockMove(bytes, bytes + 2, 5);
    EXPECT_STREQ(bytes, "ababcdeh");
    // A start value other than zero, so that the zero written by FreeMemory can be told from an
    // untouched variable.
    std::int32_t out = 17;
    EXPECT_GT(FreeMemory(&out), 0u);
    EXPECT_EQ(out, 0);
    EXPECT_GT(FreeMemory(0), 0u);
}

}  // namespace
