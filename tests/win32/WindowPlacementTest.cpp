// The one centring of the module's windows, in each of its rules: from the
// reference's corner or from its client area, kept on the screen or not.
#include "host/run/win32/WindowPlacement.h"
#include "tests/win32/TestWindows.h"

#include <gtest/gtest.h>

namespace {

using testwin::HostWindow;

constexpr Centring kFromCorner{CentreFrom::ReferenceCorner, ScreenEdges::Ignored, Activation::Unchanged};
constexpr Centring kFromCornerOnScreen{CentreFrom::ReferenceCorner, ScreenEdges::Kept, Activation::Unchanged};
constexpr Centring kFromClient{CentreFrom::ReferenceClient, ScreenEdges::Ignored, Activation::Unchanged};

struct CentringCase {
    const char* name;
    Centring centring;
    RECT reference;
    SIZE window;
    // Where the window's corner lands, relative to the reference's client
    // corner (from the client area) or on the screen.
    POINT expected;
};

POINT ClientCorner(HWND window)
{
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    return corner;
}

TEST(WindowPlacement, CentresByEachRule)
{
    const CentringCase cases[] = {
        {"corner", kFromCorner, {100, 100, 700, 600}, {200, 150}, {300, 275}},
        {"corner, left of the screen", kFromCorner, {-300, 50, 100, 250}, {200, 150}, {-200, 75}},
        {"corner, kept on the screen", kFromCornerOnScreen, {-300, 50, 100, 250}, {200, 150}, {0, 75}},
        {"client area", kFromClient, {100, 100, 700, 600}, {200, 150}, {200, 175}},
        // Half the difference is taken as a distance, whichever window is larger.
        {"client area, larger window", kFromClient, {100, 100, 500, 300}, {600, 300}, {100, 50}},
    };
    for (const CentringCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostWindow reference(c.reference);
        HostWindow window(RECT{0, 0, c.window.cx, c.window.cy});
        ASSERT_TRUE(CenterWindow(window.Get(), reference.Get(), c.centring));
        RECT placed{};
        GetWindowRect(window.Get(), &placed);
        POINT expected = c.expected;
        if (c.centring.from == CentreFrom::ReferenceClient) {
            const POINT origin = ClientCorner(reference.Get());
            expected = POINT{origin.x + expected.x, origin.y + expected.y};
        }
        EXPECT_EQ(placed.left, expected.x);
        EXPECT_EQ(placed.top, expected.y);
        EXPECT_EQ(placed.right - placed.left, c.window.cx) << "the size stays";
    }
}

TEST(WindowPlacement, CentresOverTheScreenWithoutAReference)
{
    HostWindow window(RECT{0, 0, 200, 150});
    ASSERT_TRUE(CenterWindow(window.Get(), nullptr, kFromClient));
    RECT placed{};
    GetWindowRect(window.Get(), &placed);
    EXPECT_EQ(placed.left, (GetSystemMetrics(SM_CXSCREEN) - 200) / 2);
    EXPECT_EQ(placed.top, (GetSystemMetrics(SM_CYSCREEN) - 150) / 2);
}

TEST(WindowPlacement, MovesNothingWithoutAWindow)
{
    HostWindow reference;
    EXPECT_FALSE(CenterWindow(nullptr, reference.Get(), kFromCorner));
}

}  // namespace
