// Bitmap buttons, toggles and four-state toggles pressed, dragged and
// released with real mouse messages in a real framework window.
#include "tests/support/win32/ScriptedInput.h"
#include "tests/support/win32/Screenshot.h"
#include "tests/win32/RecordingWindowSuite.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/FourStateToggle.h"
#include "ui/win32/ToggleButton.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using testwin::RecordingWindow;

enum class ButtonKind { Push, Toggle, FourState };
enum class Where { Inside, Outside };

// One picture colour per state, so that what a button shows can be read back.
constexpr COLORREF kStateColors[kButtonStateCount] = {RGB(40, 40, 200), RGB(200, 40, 40), RGB(40, 200, 40),
                                                      RGB(200, 200, 40), RGB(128, 128, 128)};
constexpr int kButtonId = 7;

// Builds a new set on each call because a button takes its pictures over by move, so one set
// cannot serve two buttons.
std::array<std::unique_ptr<Dib>, kButtonStateCount> StatePictures(int width, int height)
{
    std::array<std::unique_ptr<Dib>, kButtonStateCount> pictures;
    for (int state = 0; state < kButtonStateCount; ++state)
        pictures[state] = testwin::SolidPicture(width, height, kStateColors[state]);
    return pictures;
}

// Returns a raw pointer that the caller must put under an owner at once; both callers wrap it in a
// unique_ptr for AddControl. The pictures are 24 x 16, which gives the button its size when the
// bounds leave right and bottom at 0.
BitmapButton* MakeButton(ButtonKind kind, HWND parent, const RECT& bounds)
{
    switch (kind) {
    case ButtonKind::Toggle:
        return new ToggleButton(parent, bounds, kButtonId, StatePictures(24, 16));
    case ButtonKind::FourState:
        return new FourStateToggle(parent, bounds, kButtonId, StatePictures(24, 16));
    // Covers Push, and keeps a return on every path.
    default:
        return new BitmapButton(parent, bounds, kButtonId, StatePictures(24, 16));
    }
}

POINT Middle(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A point 30 pixels right of and below the rectangle. For a button at (20, 20)-(44, 36) that is
// (74, 66): off the button but still within the 200 x 150 window.
POINT Beside(const RECT& rect)
{
    return POINT{rect.right + 30, rect.bottom + 30};
}

class ButtonTest : public testwin::RecordingWindowSuite<ButtonTest> {
public:
    static constexpr RECT kWindowRect{150, 150, 350, 300};

protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because the lines after it read the shared window and
        // host.
        RecordingWindowSuite::SetUp();
        window = gWindow.get();
        host = gHost->Get();
    }

    // Puts a button at (20, 20) with the given starting value. The window owns it from AddControl
    // on, and the returned pointer stays usable until the button is taken off again.
    BitmapButton* Add(ButtonKind kind, int initialState = 0)
    {
        BitmapButton* button = MakeButton(kind, window->GetHandle(), RECT{20, 20, 0, 0});
        // Set silently before the button joins the window, so the starting value adds no entry to
        // the recorded changes.
        button->SetValue(initialState, Redraw::No, Notify::No);
        window->AddControl(std::unique_ptr<Control>(button));
        return button;
    }

    // The colour the screen shows in the middle of the button.
    COLORREF Shown(const BitmapButton& button)
    {
        // Handles the waiting messages first, so that a pending repaint reaches the screen before
        // it is captured.
        scripted::Pump();
        POINT point = Middle(button.Bounds());
        // Button bounds are in client coordinates, while the capture reads the screen.
        ClientToScreen(window->GetHandle(), &point);
        return screenshot::CaptureScreen(RECT{point.x, point.y, point.x + 1, point.y + 1}).Pixel(0, 0);
    }

    RecordingWindow* window = nullptr;
    HWND host = nullptr;
};

// One press, the moves made while the button is held, and the release, with what must be seen at
// each stage. A push button goes 0 to 1 and returns to 0; a toggle shows its new value while
// pressed; a four-state toggle shows 2 when pressed from 0 and 3 when pressed from 1, then settles
// on 1 or 0.
struct DragCase {
    const char* name;
    ButtonKind kind;
    int initialState;
    std::vector<Where> moves;  // while the button is held
    Where release;
    int stateWhilePressed;
    int notifications;
    // Compared only when one notification is expected; in the other rows the 0 is filler.
    int notifiedValue;
    int finalState;
};

TEST_F(ButtonTest, PressDragAndReleaseNotifyOnlyInside)
{
    const DragCase cases[] = {
        {"push click", ButtonKind::Push, 0, {}, Where::Inside, 1, 1, 0, 0},
        {"push dragged out", ButtonKind::Push, 0, {Where::Outside}, Where::Outside, 1, 0, 0, 0},
        {"push out and back", ButtonKind::Push, 0, {Where::Outside, Where::Inside}, Where::Inside, 1, 1, 0, 0},
        {"push released outside after return", ButtonKind::Push, 0, {Where::Inside, Where::Outside}, Where::Outside,
         1, 0, 0, 0},
        {"toggle on", ButtonKind::Toggle, 0, {}, Where::Inside, 1, 1, 1, 1},
        {"toggle off", ButtonKind::Toggle, 1, {}, Where::Inside, 0, 1, 0, 0},
        {"toggle left before release", ButtonKind::Toggle, 0, {Where::Outside}, Where::Outside, 1, 0, 0, 0},
        {"toggle out and back", ButtonKind::Toggle, 0, {Where::Outside, Where::Inside}, Where::Inside, 1, 1, 1, 1},
        {"four-state on", ButtonKind::FourState, 0, {}, Where::Inside, 2, 1, 1, 1},
        {"four-state off", ButtonKind::FourState, 1, {}, Where::Inside, 3, 1, 0, 0},
        {"four-state left before release", ButtonKind::FourState, 1, {Where::Outside}, Where::Outside, 3, 0, 0, 1},
        {"four-state out and back", ButtonKind::FourState, 0, {Where::Outside, Where::Inside}, Where::Inside, 2, 1, 1,
         1},
    };
    for (const DragCase& test : cases) {
        SCOPED_TRACE(test.name);
        BitmapButton* button = Add(test.kind, test.initialState);
        // The window is the same for all cases, so the changes of the previous case must go before
        // this one is counted.
        window->changes.clear();
        const HWND handle = window->GetHandle();
        scripted::Press(handle, Middle(button->Bounds()));
        EXPECT_EQ(button->GetState(), test.stateWhilePressed);
        EXPECT_EQ(GetCapture(), handle) << "the press captures the mouse for the window";
        EXPECT_EQ(window->TrackingControl(), button);
        for (Where move : test.moves) {
            // Points are taken from the button's actual bounds, which it worked out from its first
            // picture.
            scripted::MoveTo(handle, move == Where::Inside ? Middle(button->Bounds()) : Beside(button->Bounds()));
            if (move == Where::Outside)
                EXPECT_EQ(button->GetState(), test.initialState) << "outside shows the state at the press";
            else
                EXPECT_EQ(button->GetState(), test.stateWhilePressed);
        }
        // The release carries its own position, so this point alone decides whether the press
        // counts, wherever the last move ended.
        scripted::Release(handle, test.release == Where::Inside ? Middle(button->Bounds()) : Beside(button->Bounds()));
        // Stops the test on a wrong count, since changes[0] is read next and must exist.
        ASSERT_EQ(static_cast<int>(window->changes.size()), test.notifications);
        if (test.notifications == 1) {
            EXPECT_EQ(window->changes[0].id, kButtonId);
            EXPECT_EQ(window->changes[0].value, test.notifiedValue);
        }
        EXPECT_EQ(button->GetState(), test.finalState);
        // State and value may differ while the button is held (a four-state toggle shows 2 or 3),
        // but must agree once it is released.
        EXPECT_EQ(button->GetValue(), test.finalState);
        EXPECT_EQ(window->TrackingControl(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        // Takes the button off the window, so that the next case's button, placed at the same
        // spot, does not share the mouse with it.
        window->TakeControl(button);
    }
}

TEST_F(ButtonTest, DisabledButtonShowsItsPictureAndIgnoresPresses)
{
    BitmapButton* button = Add(ButtonKind::Toggle);
    // Sets the shown state directly instead of the value; the disabled picture is the one at index
    // kDisabledState.
    button->SetState(kDisabledState, Redraw::Yes);
    EXPECT_EQ(Shown(*button), kStateColors[kDisabledState]);
    scripted::Click(window->GetHandle(), Middle(button->Bounds()));
    EXPECT_TRUE(window->changes.empty());
    EXPECT_EQ(button->GetState(), kDisabledState);
    EXPECT_EQ(window->TrackingControl(), nullptr);

    // Leaving the disabled state is just another SetState; the click that follows must then switch
    // the toggle to 1 and notify once.
    button->SetState(0, Redraw::Yes);
    EXPECT_EQ(Shown(*button), kStateColors[0]);
    scripted::Click(window->GetHandle(), Middle(button->Bounds()));
    ASSERT_EQ(window->changes.size(), 1u);
    EXPECT_EQ(Shown(*button), kStateColors[1]) << "the enabled toggle is on now";
}

TEST_F(ButtonTest, PressedPictureShowsWhileHeld)
{
    BitmapButton* button = Add(ButtonKind::Push);
    window->InvalidateControls(1);
    EXPECT_EQ(Shown(*button), kStateColors[0]);
    scripted::Press(window->GetHandle(), Middle(button->Bounds()));
    EXPECT_EQ(Shown(*button), kStateColors[1]);
    // The button is still held here: the picture falls back to the unpressed one as soon as the
    // mouse leaves.
    scripted::MoveTo(window->GetHandle(), Beside(button->Bounds()));
    EXPECT_EQ(Shown(*button), kStateColors[0]);
    // Ends the press, so that no capture or tracking is left over for the next test in the shared
    // window.
    scripted::Release(window->GetHandle(), Beside(button->Bounds()));
}

TEST_F(ButtonTest, BoundsComeFromTheFirstPicture)
{
    // With right and bottom at 0, the first picture gives the size: 10 + 24 = 34 and 20 + 16 = 36.
    auto button = std::make_unique<BitmapButton>(window->GetHandle(), RECT{10, 20, 0, 0}, 1, StatePictures(24, 16));
    const RECT& bounds = button->Bounds();
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.top, 20);
    EXPECT_EQ(bounds.right, 34);
    EXPECT_EQ(bounds.bottom, 36);

    auto sized = std::make_unique<BitmapButton>(window->GetHandle(), RECT{10, 20, 50, 60}, 2, StatePictures(24, 16));
    EXPECT_EQ(sized->Bounds().right, 50) << "given bounds are kept";
}

TEST_F(ButtonTest, MissingPicturesDrawNothingButStillNotify)
{
    // Full bounds are given because there is no picture to take a size from, and the click needs
    // an area to land in.
    auto* button = new BitmapButton(window->GetHandle(), RECT{20, 20, 44, 36}, kButtonId,
                                    std::array<std::unique_ptr<Dib>, kButtonStateCount>{});
    window->AddControl(std::unique_ptr<Control>(button));
    // Without pictures Draw must not touch its arguments, so null ones are enough; it still
    // returns 1.
    EXPECT_EQ(button->Draw(nullptr, nullptr), 1);
    scripted::Click(window->GetHandle(), Middle(button->Bounds()));
    EXPECT_EQ(window->changes.size(), 1u);
}

TEST_F(ButtonTest, ReleaseGivesTheCaptureBackToACapturedWindow)
{
    RecordingWindow captured(host, RECT{400, 150, 600, 300});
    // This window holds the mouse capture from its creation, unlike the fixture's window, where no
    // capture remains after a release.
    ASSERT_TRUE(captured.CreateCaptured());
    captured.Show();
    EXPECT_EQ(GetCapture(), captured.GetHandle());
    BitmapButton* button = MakeButton(ButtonKind::Push, captured.GetHandle(), RECT{20, 20, 0, 0});
    captured.AddControl(std::unique_ptr<Control>(button));
    // The press captures the mouse for the button and the release ends that. The window must then
    // hold the capture again, or it would lose the mouse after its first click.
    scripted::Click(captured.GetHandle(), Middle(button->Bounds()));
    EXPECT_EQ(captured.changes.size(), 1u);
    EXPECT_EQ(GetCapture(), captured.GetHandle());
    captured.OnClose(0, 0);
    EXPECT_EQ(GetCapture(), nullptr) << "closing releases the capture the window was made with";
}

TEST_F(ButtonTest, TransparentColourReachesTheSelectedStatesOnly)
{
    std::array<std::unique_ptr<Dib>, kButtonStateCount> pictures;
    // White sits at palette entry 5 in each picture, so that the index found can be told from the
    // colour itself.
    for (int state = 0; state < kButtonStateCount; ++state)
        pictures[state] = testwin::IndexedPicture(8, 8, RGB(255, 255, 255), 5);
    BitmapButton button(window->GetHandle(), RECT{0, 0, 0, 0}, 1, std::move(pictures));
    // The 2 selects states by bit: only bit 1 is set, so only state 1 becomes transparent.
    button.SetTransparentColor(RGB(255, 255, 255), 2);
    for (int state = 0; state < kButtonStateCount; ++state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(button.GetStateImage(state)->IsTransparent(), state == 1);
    }
    EXPECT_EQ(button.GetStateImage(1)->TransparentColor(), 5u) << "the palette index of white";
    // One past the last state gives null instead of reading beyond the array.
    EXPECT_EQ(button.GetStateImage(kButtonStateCount), nullptr);
}

TEST_F(ButtonTest, SettingAValueInCodeSendsNothing)
{
    BitmapButton* button = Add(ButtonKind::Toggle);
    EXPECT_EQ(button->SetValue(1, Redraw::No, Notify::No), 1);
    EXPECT_EQ(button->GetValue(), 1);
    EXPECT_TRUE(window->changes.empty());
    // The same call with Notify::Yes does reach the window, so the silence above comes from the
    // flag and not from a missing link to the window.
    button->SetValue(0, Redraw::Yes, Notify::Yes);
    ASSERT_EQ(window->changes.size(), 1u);
    EXPECT_EQ(window->changes[0].value, 0);
}

TEST_F(ButtonTest, OwningWindowIsTheFrameworkWindowOnly)
{
    BitmapButton inWindow(window->GetHandle(), RECT{0, 0, 4, 4}, 1, StatePictures(4, 4));
    EXPECT_EQ(inWindow.OwningWindow(), window);
    // The host is a plain parent without a framework window object behind it, so the lookup must
    // give null and not some other window.
    BitmapButton inHost(host, RECT{0, 0, 4, 4}, 1, StatePictures(4, 4));
    EXPECT_EQ(inHost.OwningWindow(), nullptr);
}

}  // namespace
