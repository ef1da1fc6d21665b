// The framework window and the window list with real windows: ownership and
// activation order, routing of presses, framework messages and tooltips,
// centring, and which system windows belong to the editor.
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/RecordingWindowSuite.h"
#include "ui/win32/FrameworkMessages.h"
#include "ui/win32/WindowList.h"
#include "ui/win32/WindowlessControl.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using testwin::RecordingWindow;

// A control that records what the window asks of it.
class ProbeControl : public WindowlessControl {
public:
    // Takes the id and bounds from the test and passes no kind, so a probe differs from a bare
    // windowless control only by its records.
    ProbeControl(HWND parent, const RECT& bounds, int id) : WindowlessControl(parent, bounds, id, kNoKind) {}

    // Copies the rectangle instead of keeping the pointer, which need not stay valid after the
    // call. A null rectangle is recorded as an empty one.
    int Draw(HDC, const RECT* updateRect) override
    {
        ++draws;
        lastUpdate = updateRect ? *updateRect : RECT{};
        return 1;
    }
    void TrackStart(POINT point) override { presses.push_back(point); }
    void TrackMove(POINT, bool) override {}
    // Both vectors grow together, so the same index in releases and releasedInside describes one
    // release.
    void TrackEnd(POINT point, bool inside) override
    {
        releases.push_back(point);
        releasedInside.push_back(inside);
    }
    void OnTimer(UINT_PTR timer) override { timers.push_back(timer); }
    // The answer tells the window whether a cursor was set: 0 leaves the choice to the window, 1
    // keeps what SetCursor has just chosen.
    int UpdateCursor(POINT, WPARAM) override
    {
        if (!cursor)
            return 0;
        SetCursor(cursor);
        return 1;
    }

    int draws = 0;
    RECT lastUpdate{};
    std::vector<POINT> presses;
    std::vector<POINT> releases;
    std::vector<bool> releasedInside;
    std::vector<UINT_PTR> timers;
    // Null makes UpdateCursor answer 0. The probe does not own the handle and never destroys it.
    HCURSOR cursor = nullptr;
};

// A listed window that tells when its object goes.
class CountedWindow : public RecordingWindow {
public:
    // The counter belongs to the test and must outlive the window, because the destructor writes
    // to it.
    CountedWindow(HWND parent, const RECT& placement, WindowList* owner, int* destroyed)
        : RecordingWindow(parent, placement, owner), mDestroyed(destroyed)
    {
    }
    ~CountedWindow() override { ++*mDestroyed; }

private:
    int* mDestroyed;
};

// The tests use the suite's gWindow with probes added to it. Those that need another placement or
// lifetime make a window of their own over gHost.
class WindowBaseTest : public testwin::RecordingWindowSuite<WindowBaseTest> {
public:
    static constexpr RECT kWindowRect{150, 150, 350, 300};

protected:
    // The window takes ownership of the probe. The returned pointer is only borrowed, for reading
    // the records while the window still holds the control.
    ProbeControl* AddProbe(const RECT& bounds, int id)
    {
        auto* probe = new ProbeControl(gWindow->GetHandle(), bounds, id);
        gWindow->AddControl(std::unique_ptr<Control>(probe));
        return probe;
    }
};

TEST_F(WindowBaseTest, CreatesAHiddenPopupOfItsClass)
{
    RecordingWindow window(gHost->Get(), RECT{10, 20, 110, 70});
    ASSERT_TRUE(window.CreateModeless());
    HWND handle = window.GetHandle();
    char className[64] = {};
    GetClassNameA(handle, className, sizeof(className));
    EXPECT_STREQ(className, "DialogWindowX");
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_TRUE(GetWindowLongA(handle, GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(GetWindowLongPtrA(handle, GWLP_ID), 52096);
    // A popup's parent handle becomes its owner, so the host is looked up as GW_OWNER.
    EXPECT_EQ(GetWindow(handle, GW_OWNER), gHost->Get());
    int x = 0, y = 0, width = 0, height = 0;
    window.GetPlacement(&x, &y, &width, &height);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // The constructor takes edges while GetPlacement gives sizes: 110 - 10 = 100 wide and 70 - 20
    // = 50 high.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    // The last two arguments are a width and a height. Read as edges, 40 and 70 would give a
    // height of 30 instead of the 70 expected below.
    window.SetPlacement(30, 40, 60, 70);
    window.GetPlacement(&x, &y, &width, &height);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(height, 70);
    window.Show();
    EXPECT_TRUE(IsWindowVisible(handle));
    window.Hide();
    EXPECT_FALSE(IsWindowVisible(handle));
}

TEST_F(WindowBaseTest, PressesGoToTheFirstControlThatAcceptsThem)
{
    ProbeControl* first = AddProbe(RECT{10, 10, 60, 40}, 1);
    ProbeControl* overlapping = AddProbe(RECT{30, 10, 90, 40}, 2);
    // The probes overlap from x = 30 to 60, so (40, 20) lies in both and the one added first must
    // win.
    scripted::Press(Window(), POINT{40, 20});
    ASSERT_EQ(first->presses.size(), 1u);
    EXPECT_TRUE(overlapping->presses.empty());
    EXPECT_EQ(gWindow->TrackingControl(), first);
    // The point lies beyond the first probe's right edge at 60 but inside the other one. The
    // release still goes to the control that took the press, with inside false.
    scripted::Release(Window(), POINT{80, 20});
    ASSERT_EQ(first->releases.size(), 1u);
    EXPECT_FALSE(first->releasedInside[0]);
    EXPECT_EQ(first->releases[0].x, 80);
    EXPECT_EQ(gWindow->TrackingControl(), nullptr);
    EXPECT_TRUE(gWindow->changes.empty()) << "released outside: no notification";
}

TEST_F(WindowBaseTest, FrameworkMessagesReachTheirOperations)
{
    ProbeControl* probe = AddProbe(RECT{10, 10, 60, 40}, 4);
    // No control has the id 9, so this also shows that the id and value are passed on as they
    // come, without a lookup.
    SendMessageA(Window(), kMsgControlChanged, 9, 1234);
    ASSERT_EQ(gWindow->changes.size(), 1u);
    EXPECT_EQ(gWindow->changes[0].id, 9);
    EXPECT_EQ(gWindow->changes[0].value, 1234);

    SendMessageA(Window(), kMsgWindowOwn, 3, 4);
    ASSERT_EQ(gWindow->userMessages.size(), 1u);
    // The record is expected to be the sum 3 + 4, which shows that both parameters arrived.
    EXPECT_EQ(gWindow->userMessages[0], 7);

    // The cast to Control* comes first because reinterpret_cast keeps the address as it is, and a
    // base class may lie at another address than the derived object.
    SendMessageA(Window(), kMsgSetTrackingControl, 0, reinterpret_cast<LPARAM>(static_cast<Control*>(probe)));
    EXPECT_EQ(gWindow->TrackingControl(), probe);
    // MAKELPARAM packs x into the low word and y into the high word. The point is far outside the
    // probe and must still arrive unchanged.
    SendMessageA(Window(), kMsgEndTracking, 0, MAKELPARAM(500, 600));
    EXPECT_EQ(gWindow->TrackingControl(), nullptr);
    ASSERT_EQ(probe->releases.size(), 1u);
    EXPECT_EQ(probe->releases[0].x, 500);
    EXPECT_EQ(probe->releases[0].y, 600);
    SendMessageA(Window(), kMsgEndTracking, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(probe->releases.size(), 1u) << "without a tracking control nothing happens";
}

TEST_F(WindowBaseTest, ControlsSetTheirCursorOrTheWindowSetsTheArrow)
{
    ProbeControl* plain = AddProbe(RECT{10, 10, 60, 40}, 1);
    ProbeControl* pointing = AddProbe(RECT{70, 10, 120, 40}, 2);
    // The system's cursors are shared, so loading one gives the same handle each time and
    // GetCursor's result can be compared directly.
    const HCURSOR hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
    const HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    pointing->cursor = hand;
    // The hand comes first on purpose: the arrow expected after the next move must then have been
    // set by the window and cannot be left over from before.
    scripted::MoveTo(Window(), POINT{80, 20});
    EXPECT_EQ(GetCursor(), hand);
    scripted::MoveTo(Window(), POINT{20, 20});
    EXPECT_EQ(GetCursor(), arrow) << "a control that sets none";
    scripted::MoveTo(Window(), POINT{150, 100});
    EXPECT_EQ(GetCursor(), arrow) << "an empty spot";
    (void)plain;
}

TEST_F(WindowBaseTest, TimersReachOnlyARepeatingTrackingControl)
{
    ProbeControl* probe = AddProbe(RECT{10, 10, 60, 40}, 4);
    scripted::Press(Window(), POINT{20, 20});
    // Sent straight to the window while the probe is tracking but has no repeat running, so the
    // window must drop it.
    SendMessageA(Window(), WM_TIMER, 1, 0);
    EXPECT_TRUE(probe->timers.empty()) << "not repeating";
    probe->SetRepeat(5, 20, Repeat::On);
    EXPECT_EQ(probe->IsRepeating(), 1);
    // Timer messages are delivered only by a message loop, so the test has to pump. How many
    // arrive depends on the machine, hence the checks ask for at least one and look at its id.
    scripted::PumpFor(120);
    EXPECT_FALSE(probe->timers.empty());
    EXPECT_EQ(probe->timers.front(), 5u);
    scripted::Release(Window(), POINT{20, 20});
    EXPECT_EQ(probe->IsRepeating(), 0) << "the release stops the repeat";
}

TEST_F(WindowBaseTest, PaintDrawsEveryControlWithTheUpdateRectangle)
{
    ProbeControl* probe = AddProbe(RECT{10, 10, 60, 40}, 4);
    const RECT area{0, 0, 30, 30};
    InvalidateRect(Window(), &area, TRUE);
    // UpdateWindow sends WM_PAINT at once, so no pumping is needed. The invalid corner overlaps
    // the probe, which starts at (10, 10).
    UpdateWindow(Window());
    // Earlier paints count too, so the number is only a lower bound, while lastUpdate describes
    // the latest paint.
    EXPECT_GE(probe->draws, 1);
    EXPECT_EQ(probe->lastUpdate.right, 30);
    EXPECT_EQ(probe->lastUpdate.bottom, 30);
}

TEST_F(WindowBaseTest, ToolTipTextComesFromTheControlWithThatId)
{
    ProbeControl* probe = AddProbe(RECT{10, 10, 60, 40}, 8);
    probe->SetToolTipText("Density");
    EXPECT_STREQ(gWindow->GetToolTipText(8), "Density");
    EXPECT_EQ(gWindow->GetToolTipText(9), nullptr);

    ASSERT_NE(gWindow->GetToolTipWindow(), nullptr) << "the test program provides the common controls";
    probe->AddToolTip();
    EXPECT_EQ(SendMessageA(gWindow->GetToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);

    // Builds by hand the request a tooltip window sends when it needs its text. idFrom carries the
    // control's id, and the window answers by filling lpszText.
    NMTTDISPINFOA request{};
    request.hdr.hwndFrom = gWindow->GetToolTipWindow();
    request.hdr.idFrom = 8;
    request.hdr.code = TTN_NEEDTEXTA;
    SendMessageA(Window(), WM_NOTIFY, 8, reinterpret_cast<LPARAM>(&request));
    EXPECT_STREQ(request.lpszText, "Density");
}

TEST_F(WindowBaseTest, CentresOverItsParentAndStaysOnTheScreen)
{
    struct Case {
        RECT parent;
        int x;
        int y;
    };
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // The window is 200 x 150. In the first case the parent's centre is (400, 350), so the corner
    // is (400 - 100, 350 - 75) = (300, 275). In the second the centre is x = -100, which would
    // give -200 and is moved to 0. In the third the centre is screenWidth + 100, so the left edge
    // would be screenWidth, and it is pulled back by the window's width.
    const Case cases[] = {
        {RECT{100, 100, 700, 600}, 300, 275},
        {RECT{-300, 50, 100, 250}, 0, 75},  // would start left of the screen
        {RECT{screenWidth - 100, 50, screenWidth + 300, 250}, screenWidth - 200, 75},
    };
    RecordingWindow window(gHost->Get(), RECT{0, 0, 200, 150});
    ASSERT_TRUE(window.CreateModeless());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.x);
        MoveWindow(gHost->Get(), test.parent.left, test.parent.top, test.parent.right - test.parent.left,
                   test.parent.bottom - test.parent.top, FALSE);
        EXPECT_TRUE(window.CenterOnParent());
        RECT placed{};
        GetWindowRect(window.GetHandle(), &placed);
        EXPECT_EQ(placed.left, test.x);
        EXPECT_EQ(placed.top, test.y);
        EXPECT_EQ(placed.right - placed.left, 200);
    }
    // Gives the host the default rectangle of HostWindow again, since this test did not create it
    // and others may rely on its place.
    MoveWindow(gHost->Get(), 100, 100, 600, 500, FALSE);
    RecordingWindow orphan(nullptr, RECT{0, 0, 20, 20});
    EXPECT_FALSE(orphan.CenterOnParent()) << "no window yet";
}

// The system's move loop, which a press on no control starts, stands in for
// here by a recorder: under Xvfb Wine has no window manager to move with.
int gCaptionPresses = 0;
// The procedure that RecordCaptionPresses replaced. It is a global because a window procedure is a
// plain function and cannot capture anything.
WNDPROC gWindowProcedure = nullptr;

// Counts a caption press and swallows it, so the system's move loop never starts. Everything else
// goes on through CallWindowProcA, because the value SetWindowLongPtrA returned may be a handle
// that cannot be called directly.
LRESULT CALLBACK RecordCaptionPresses(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
        ++gCaptionPresses;
        return 0;
    }
    return CallWindowProcA(gWindowProcedure, window, message, wParam, lParam);
}

TEST_F(WindowBaseTest, PressOnAnEmptySpotDragsTheWindowAndOnAControlDoesNot)
{
    ProbeControl* probe = AddProbe(RECT{10, 10, 60, 40}, 4);
    // The counter is global and would otherwise carry over when the test is repeated in one
    // process.
    gCaptionPresses = 0;
    gWindowProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordCaptionPresses)));
    SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
    // Lets a caption press that was posted instead of sent arrive before the count is read.
    scripted::PumpFor(50);
    EXPECT_EQ(gCaptionPresses, 1) << "a press on an empty spot starts the system's move";
    EXPECT_TRUE(probe->presses.empty());

    SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(Window(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    // Gives an unwanted move the same time to show up as the wanted one had. Without it the
    // unchanged count would prove little.
    scripted::PumpFor(50);
    EXPECT_EQ(gCaptionPresses, 1) << "a press on a control does not move the window";
    EXPECT_EQ(probe->presses.size(), 1u);
    // Puts the window's own procedure back, so that messages after this test no longer pass
    // through the recorder.
    SetWindowLongPtrA(Window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gWindowProcedure));
}

TEST(WindowList, OwnsTheEditorWindowsTheirChildrenAndPopups)
{
    testwin::HostWindow host;
    WindowList list(GetModuleHandleA(nullptr), host.Get());
    // This popup has no owner and no tie to the list. The same window is asked about before and
    // after an editor window is listed, and only the listing changes the answer.
    HWND strayPopup = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(list.OwnsWindow(strayPopup)) << "nothing is owned while no window is listed";

    // Allocated with new because the list destroys the objects it holds.
    auto* window = new RecordingWindow(host.Get(), RECT{10, 10, 110, 110}, &list);
    list.AddWindow(window);
    ASSERT_TRUE(window->CreateModeless());
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, window->GetHandle(), nullptr, nullptr,
                                 nullptr);
    EXPECT_TRUE(list.OwnsWindow(window->GetHandle()));
    EXPECT_TRUE(list.OwnsWindow(child));
    EXPECT_TRUE(list.OwnsWindow(strayPopup)) << "menus, tooltips and message boxes keep working";
    EXPECT_FALSE(list.OwnsWindow(host.Get()));
    EXPECT_FALSE(list.OwnsWindow(nullptr));
    // The popup has no owner whose end would take it along, so the test destroys it. The child
    // goes with its parent.
    DestroyWindow(strayPopup);
}

TEST(WindowList, ClosingTheMostRecentWindowActivatesThePreviousOne)
{
    testwin::HostWindow host;
    // Declared outside the inner block so that it can still be read once the list is gone.
    int destroyed = 0;
    {
        WindowList list(GetModuleHandleA(nullptr), host.Get());
        CountedWindow* windows[3];
        for (int i = 0; i < 3; ++i) {
            windows[i] = new CountedWindow(host.Get(), RECT{100 + 60 * i, 100, 200 + 60 * i, 200}, &list, &destroyed);
            list.AddWindow(windows[i]);
            ASSERT_TRUE(windows[i]->CreateModeless());
            windows[i]->Show();
        }
        // Activating the windows in turn leaves them in the order 0, 1, 2, with the last one
        // active.
        for (int i = 0; i < 3; ++i) {
            SetActiveWindow(windows[i]->GetHandle());
            scripted::Pump();
        }
        EXPECT_EQ(list.ActiveWindow(), windows[2]);
        // Moves window 0 to the end, giving 1, 2, 0. Activating window 2 afterwards gives 1, 0, 2,
        // the order the removal below starts from.
        SetActiveWindow(windows[0]->GetHandle());
        scripted::Pump();
        EXPECT_EQ(list.ActiveWindow(), windows[0]) << "every activation moves a window to the end";
        SetActiveWindow(windows[2]->GetHandle());
        scripted::Pump();

        // Leaving the list activates the most recently active window left.
        list.RemoveWindow(windows[2]);
        EXPECT_EQ(GetActiveWindow(), windows[0]->GetHandle()) << "the previously active window";
        // Removal took the window off the list without destroying it, so the same object can be
        // listed again.
        list.AddWindow(windows[2]);
        SetActiveWindow(windows[2]->GetHandle());

        // A closed window leaves the list and its object goes; the window the
        // list holds as the most recent is the active one. (Which window the
        // system activates while the closed one hides is its own choice.)
        HWND closed = windows[2]->GetHandle();
        // The object behind windows[2] is gone when this returns, which is why its handle was
        // copied first and why the pointer must not be used again.
        SendMessageA(closed, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(closed));
        EXPECT_EQ(destroyed, 1) << "the list destroys the object of a destroyed window";
        EXPECT_EQ(list.WindowCount(), 2);
        ASSERT_NE(list.ActiveWindow(), nullptr);
        EXPECT_EQ(GetActiveWindow(), list.ActiveWindow()->GetHandle());
        scripted::Pump();

        // Destroying an object first closes its window and leaves the list.
        SetActiveWindow(windows[0]->GetHandle());
        HWND first = windows[0]->GetHandle();
        // Deleting a listed window by hand is allowed because the object takes itself off the
        // list. If it stayed there, the list would delete it a second time at its end.
        delete windows[0];
        EXPECT_FALSE(IsWindow(first));
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(list.WindowCount(), 1);
        EXPECT_EQ(list.ActiveWindow(), windows[1]);
        scripted::Pump();
    }
    EXPECT_EQ(destroyed, 3) << "the list destroys the windows it still holds";
}

// A window that records the messages left to its DefaultMessage.
class DefaultRecordingWindow : public RecordingWindow {
public:
    using RecordingWindow::RecordingWindow;
    // Records the message and stops there: the base class's DefaultMessage is not called.
    int DefaultMessage(HWND, UINT message, WPARAM, LPARAM) override
    {
        defaulted.push_back(message);
        return 0;
    }
    std::vector<UINT> defaulted;
};

TEST(WindowList, WindowWithoutAnOwnerOutlivesItsSystemWindow)
{
    testwin::HostWindow host;
    // With no list passed, nothing deletes the object when its system window goes. That matters
    // here, since it lives on the stack.
    DefaultRecordingWindow window(host.Get(), RECT{10, 10, 60, 60});
    ASSERT_TRUE(window.CreateModeless());
    DestroyWindow(window.GetHandle());
    EXPECT_EQ(window.GetHandle(), nullptr);
    EXPECT_NE(std::find(window.defaulted.begin(), window.defaulted.end(), WM_DESTROY), window.defaulted.end())
        << "the object it keeps still hears its destruction";
}

}  // namespace
