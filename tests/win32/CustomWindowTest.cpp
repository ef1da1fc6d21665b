// The base of the windows of a class of their own: the classes and windows
// it makes from a description, a window and its object that end together
// whichever goes first, and hooks that may throw or close their window.
#include "ui/win32/CustomWindow.h"

#include "tests/win32/TestWindows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Records what its hooks hear; a press can be told to throw, a release to
// close the window the way the bitmap popup does.
class ProbeWindow : public CustomWindow {
public:
    std::vector<RECT> paints;
    std::vector<POINT> moves;
    std::vector<POINT> presses;
    bool throwOnPress = false;
    bool closeOnRelease = false;

protected:
    void OnPaint(HDC, const RECT& update) override { paints.push_back(update); }
    void OnMouseMove(POINT point) override { moves.push_back(point); }
    void OnLButtonDown(POINT point) override
    {
        presses.push_back(point);
        if (throwOnPress)
            throw std::runtime_error("a failing hook");
    }
    void OnLButtonUp(POINT) override
    {
        if (closeOnRelease)
            SendMessageA(Release(), WM_CLOSE, 0, 0);
    }
};

enum class Kind { Child, Popup };

constexpr CustomWindowClass kChildClass{"CorvelleTestCustomChild", GRAY_BRUSH, ClassCursor::None,
                                        MouseDefault::Skipped};
constexpr CustomWindowClass kPopupClass{"CorvelleTestCustomPopup", NULL_BRUSH, ClassCursor::Arrow,
                                        MouseDefault::Kept};
constexpr int kChildId = 4711;
// In the parent's or owner's client coordinates.
constexpr RECT kPlace{10, 20, 110, 70};

bool Create(ProbeWindow& probe, Kind kind, HWND host)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    return kind == Kind::Child ? probe.CreateChild(instance, kChildClass, kPlace, host, kChildId)
                               : probe.CreatePopup(instance, kPopupClass, kPlace, host);
}

TEST(CustomWindow, MakesTheClassAndTheWindowItsDescriptionNames)
{
    const struct Case {
        const char* name;
        Kind kind;
        int brush;
        HCURSOR cursor;
        DWORD style;
        LONG_PTR id;
    } cases[] = {
        {"a child", Kind::Child, GRAY_BRUSH, nullptr, WS_CHILD, kChildId},
        {"a pop-up", Kind::Popup, NULL_BRUSH, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)), WS_POPUP, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        testwin::HostWindow host;
        ProbeWindow probe;
        ASSERT_TRUE(Create(probe, test.kind, host.Get()));
        const HWND window = probe.GetHandle();
        EXPECT_EQ(GetClassLongPtrA(window, GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW));
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND)),
                  GetStockObject(test.brush));
        EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)), test.cursor);
        EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON)),
                  LoadIconA(nullptr, MAKEINTRESOURCEA(32512)));
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)) & (WS_CHILD | WS_POPUP | WS_VISIBLE),
                  test.style)
            << "made hidden";
        EXPECT_EQ(GetWindowLongPtrA(window, GWLP_ID), test.id);
        const HWND relative = test.kind == Kind::Child ? GetAncestor(window, GA_PARENT) : GetWindow(window, GW_OWNER);
        EXPECT_EQ(relative, host.Get()) << "the host is its parent or its owner";
        RECT placed{};
        GetWindowRect(window, &placed);
        POINT corner{kPlace.left, kPlace.top};
        ClientToScreen(host.Get(), &corner);
        EXPECT_EQ(placed.left, corner.x) << "placed in the host's client coordinates";
        EXPECT_EQ(placed.top, corner.y);
        EXPECT_EQ(placed.right - placed.left, kPlace.right - kPlace.left);
        EXPECT_EQ(placed.bottom - placed.top, kPlace.bottom - kPlace.top);
    }
}

TEST(CustomWindow, AWindowAndItsObjectEndTogetherWhicheverGoesFirst)
{
    for (const Kind kind : {Kind::Child, Kind::Popup}) {
        SCOPED_TRACE(kind == Kind::Child ? "a child" : "a pop-up");
        testwin::HostWindow host;
        HWND window = nullptr;
        {
            ProbeWindow probe;
            ASSERT_TRUE(Create(probe, kind, host.Get()));
            window = probe.GetHandle();
        }
        EXPECT_FALSE(IsWindow(window)) << "the object destroys its window";

        ProbeWindow probe;
        {
            testwin::HostWindow parent;
            ASSERT_TRUE(Create(probe, kind, parent.Get()));
            window = probe.GetHandle();
        }
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(probe.GetHandle(), nullptr) << "the object forgets the window its parent or owner destroyed";
    }
}

TEST(CustomWindow, HooksHearThePaintRectangleAndSignedMousePoints)
{
    testwin::HostWindow host(RECT{100, 100, 400, 300}, testwin::Visibility::Shown);
    ProbeWindow probe;
    ASSERT_TRUE(Create(probe, Kind::Child, host.Get()));
    probe.Show();
    ASSERT_FALSE(probe.paints.empty()) << "shown and painted at once";
    const RECT part{5, 6, 30, 40};
    InvalidateRect(probe.GetHandle(), &part, FALSE);
    UpdateWindow(probe.GetHandle());
    ASSERT_GE(probe.paints.size(), 2u);
    EXPECT_TRUE(EqualRect(&probe.paints.back(), &part));

    // Points outside the window, as the window holding the capture hears them.
    SendMessageA(probe.GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(-3, 7));
    SendMessageA(probe.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, -9));
    ASSERT_EQ(probe.moves.size(), 1u);
    EXPECT_EQ(probe.moves[0].x, -3);
    EXPECT_EQ(probe.moves[0].y, 7);
    ASSERT_EQ(probe.presses.size(), 1u);
    EXPECT_EQ(probe.presses[0].x, 12);
    EXPECT_EQ(probe.presses[0].y, -9);
}

TEST(CustomWindow, AHookMayThrowOrCloseItsWindow)
{
    for (const Kind kind : {Kind::Child, Kind::Popup}) {
        SCOPED_TRACE(kind == Kind::Child ? "mouse messages kept from the default procedure" : "passed on to it");
        testwin::HostWindow host;
        ProbeWindow probe;
        ASSERT_TRUE(Create(probe, kind, host.Get()));
        const HWND window = probe.GetHandle();
        probe.throwOnPress = true;
        EXPECT_EQ(SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)), 0);
        EXPECT_EQ(probe.presses.size(), 1u);
        EXPECT_TRUE(IsWindow(window)) << "the exception stays inside the procedure";

        probe.closeOnRelease = true;
        EXPECT_EQ(SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(1, 1)), 0);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(probe.GetHandle(), nullptr);
    }
}

}  // namespace
