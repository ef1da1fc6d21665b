// The center point window in a running editor: the marker placed from the
// stored point, snaps, nudges and drags held six pixels inside the picker,
// Apply storing the point in the style and gParams, Cancel storing nothing,
// one window for every panel, and none outliving its panel or the main
// window.
#include "editor/CenterPointGeometry.h"
#include "editor/win32/AngleDialog.h"
#include "editor/win32/CVOASDialog.h"
#include "editor/win32/CenterPointWin.h"
#include "editor/win32/PointPicker.h"
#include "editor/win32/SampleCartoon.h"
#include "editor/win32/SizeDialog.h"
#include "editor/win32/WindowManager.h"
#include "engine/ParameterBlock.h"
#include "host/run/RunState.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/panels/EditorSession.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using paneltest::ReportControl;

// The nine snap buttons are numbered row by row from the top left, so offset 0 is the top left, 4
// the middle and 8 the bottom right.
constexpr int kMiddleSnap = CenterPointWin::kFirstSnap + 4;
constexpr int kTopLeftSnap = CenterPointWin::kFirstSnap;
constexpr int kBottomRightSnap = CenterPointWin::kFirstSnap + 8;
// The nudges have no middle button. Eight directions remain, and the last one, down and right, is
// at offset 7.
constexpr int kUpLeftNudge = CenterPointWin::kFirstNudge;
constexpr int kDownRightNudge = CenterPointWin::kFirstNudge + 7;

// Each test starts with an open Angle panel in Radial mode. OpenFor presses the panel's center
// button as the panel would report it, and the tests then work the window's own controls and
// compare the marker, the style's fields and gParams.
class PanelCenterPoint : public paneltest::SessionTest {
protected:
    void SetUp() override
    {
        // The base class must go first, since it sets up the session that the next line uses.
        SessionTest::SetUp();
        mAngle = &mSession->Open<AngleDialog>(WindowKind::Angle);
        ReportControl(*mAngle, CVOASDialog::kModeMenu, CVOASDialog::kRadialMode);
    }

    // Null when no center point window is open, which is how the tests tell that it has closed.
    CenterPointWin* Window() const
    {
        return dynamic_cast<CenterPointWin*>(mSession->Manager().Window(WindowKind::CenterPoint));
    }
    // The reference is good only until Apply, Cancel or the closing of an owner ends the window.
    // Tests that check the closing call Window() again or keep the window handle.
    CenterPointWin& OpenFor(CVOASDialog& panel)
    {
        ReportControl(panel, CVOASDialog::kCenterButton, 0);
        CenterPointWin* window = Window();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Reports the button directly, without the mouse; the drag test uses scripted::Press for real
    // mouse input.
    void Press(CenterPointWin& window, int button) { ReportControl(window, button, 0); }
    // Reads the system's one real cursor, so moving the mouse by hand during the test changes the
    // answer.
    static POINT CursorInPicker(PointPicker& picker)
    {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(picker.GetHandle(), &cursor);
        return cursor;
    }

    AngleDialog* mAngle = nullptr;
};

TEST_F(PanelCenterPoint, ZeroValuesPutTheMarkerBottomLeftAndApplyKeepsThem)
{
    // Set before the window opens, because the marker gets its place from the stored values at
    // that moment.
    Painting().gParams.angleCenterX = 0;
    Painting().gParams.angleCenterY = 0;
    CenterPointWin& window = OpenFor(*mAngle);
    const PictureBounds picture = window.Picker()->Picture();
    EXPECT_EQ(window.Picker()->Marker().x, picture.left);
    // The stored y grows upwards while pixels count downwards, so the value 0 lies at the
    // picture's bottom edge.
    EXPECT_EQ(window.Picker()->Marker().y, picture.bottom);
    const int drawings = dynamic_cast<SampleCartoon&>(*mAngle->Illustration()).DrawingCount();
    // A wrong value is planted after opening, so a 0 found later must have been written by Apply
    // and cannot be the old one left alone.
    Painting().gParams.angleCenterX = 1234;  // Apply writes what the marker says
    Press(window, CenterPointWin::kApplyButton);
    EXPECT_EQ(Painting().gParams.angleCenterX, 0);
    EXPECT_EQ(Painting().gParams.angleCenterY, 0);
    // The style's center x and y are reached by counting 4 and 5 members on from the angle mode.
    EXPECT_EQ(mSession->StyleField(kMemberAngleMode + 4), 0);
    EXPECT_EQ(mSession->StyleField(kMemberAngleMode + 5), 0);
    EXPECT_GT(dynamic_cast<SampleCartoon&>(*mAngle->Illustration()).DrawingCount(), drawings)
        << "the panel's illustration is redrawn";
    EXPECT_EQ(Window(), nullptr) << "Apply closes the window";
}

TEST_F(PanelCenterPoint, SnapsReachTheMiddleAndTheCorners)
{
    struct Case {
        int snap;
        std::int16_t x, y;
        int tolerance;
    };
    // The values run from 0 to 16383, with y upwards, so the top left corner is (0, 16383). The
    // corners must match exactly. The middle falls on a whole pixel, and in a picture 100 pixels
    // wide one pixel is worth about 164 values.
    const Case cases[] = {
        {kMiddleSnap, 8191, 8191, 200},  // the middle pixel's share of the picture
        {kTopLeftSnap, 0, 16383, 0},
        {kBottomRightSnap, 16383, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.snap);
        // Apply closes the window, so each case opens a new one.
        CenterPointWin& window = OpenFor(*mAngle);
        Press(window, test.snap);
        Press(window, CenterPointWin::kApplyButton);
        EXPECT_NEAR(Painting().gParams.angleCenterX, test.x, test.tolerance);
        EXPECT_NEAR(Painting().gParams.angleCenterY, test.y, test.tolerance);
        EXPECT_EQ(mSession->StyleField(kMemberAngleMode + 4), Painting().gParams.angleCenterX);
        EXPECT_EQ(mSession->StyleField(kMemberAngleMode + 5), Painting().gParams.angleCenterY);
    }
}

// A snap puts the marker on a corner of the picture, and nudges then push it outwards into the
// margin until it stops. The same window serves both cases.
TEST_F(PanelCenterPoint, NudgingStopsSixPixelsInsideAndBringsTheCursor)
{
    CenterPointWin& window = OpenFor(*mAngle);
    PointPicker& picker = *window.Picker();
    const RECT client = picker.ClientRect();
    struct Case {
        int snap;
        int nudge;
        MarkerPoint stop;
    };
    // The right and bottom of a client rectangle lie one past the last pixel. In a picker 130
    // pixels wide the stops are 6 and 123, which leaves pixels 0 to 5 and 124 to 129 free.
    const Case cases[] = {
        {kTopLeftSnap, kUpLeftNudge, {6, 6}},
        {kBottomRightSnap, kDownRightNudge, {client.right - 7, client.bottom - 7}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.nudge);
        Press(window, test.snap);
        const MarkerPoint start = picker.Marker();
        Press(window, test.nudge);
        EXPECT_EQ(std::abs(picker.Marker().x - start.x), 1) << "one pixel a step";
        // More steps than the margin needs, so the extra ones show that the marker stays at the
        // limit.
        for (int step = 0; step < 120; ++step)
            Press(window, test.nudge);
        EXPECT_EQ(picker.Marker().x, test.stop.x);
        EXPECT_EQ(picker.Marker().y, test.stop.y);
        const POINT cursor = CursorInPicker(picker);
        EXPECT_EQ(cursor.x, test.stop.x) << "the cursor is moved onto the marker";
        EXPECT_EQ(cursor.y, test.stop.y);
    }
    Press(window, CenterPointWin::kCancelButton);
}

// The mouse messages go to the window, in its own client coordinates, so the picker's corner is
// added to each point. A press at the corner plus 60 must put the marker at 60 inside the picker.
TEST_F(PanelCenterPoint, DraggingMovesTheMarkerAndTheReadouts)
{
    CenterPointWin& window = OpenFor(*mAngle);
    PointPicker& picker = *window.Picker();
    const RECT& at = CenterPointWin::kPickerRect;
    const HWND handle = window.GetHandle();
    scripted::Press(handle, POINT{at.left + 60, at.top + 70});
    EXPECT_TRUE(picker.IsPressed());
    EXPECT_EQ(picker.Marker().x, 60);
    scripted::MoveTo(handle, POINT{at.left + 90, at.top + 40});
    EXPECT_EQ(picker.Marker().x, 90) << "the marker follows the mouse";
    EXPECT_EQ(picker.Marker().y, 40);
    // The point lies 30 pixels left of the picker. The move still counts because the button is
    // down, and the marker is held at 6.
    scripted::MoveTo(handle, POINT{at.left - 30, at.top + 40});
    EXPECT_EQ(picker.Marker().x, 6) << "held inside the picker";
    // Released at a point that no move had reached, which shows that the release moves the marker
    // too.
    scripted::Release(handle, POINT{at.left + 100, at.top + 120});
    EXPECT_FALSE(picker.IsPressed());
    EXPECT_EQ(picker.Marker().x, 100);
    EXPECT_EQ(picker.Marker().y, 120);
    Press(window, CenterPointWin::kApplyButton);
    // The expected values come from the same conversion the editor has at hand, so this checks
    // that the marker's place is passed on. The snap test is the one that checks the numbers
    // themselves.
    const CenterValues expected = ValuesForMarker(picker.Picture(), MarkerPoint{100, 120});
    EXPECT_EQ(Painting().gParams.angleCenterX, expected.x);
    EXPECT_EQ(Painting().gParams.angleCenterY, expected.y);
}

TEST_F(PanelCenterPoint, CancelStoresNothing)
{
    Painting().gParams.angleCenterX = 3000;
    Painting().gParams.angleCenterY = 9000;
    // Only gParams was given 3000, so the style's field may hold something else and is compared
    // with its own earlier value.
    const std::intptr_t stored = mSession->StyleField(kMemberAngleMode + 4);
    CenterPointWin& window = OpenFor(*mAngle);
    // Moves the marker first, so that there is a change for Cancel to drop.
    Press(window, kTopLeftSnap);
    Press(window, CenterPointWin::kCancelButton);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Painting().gParams.angleCenterX, 3000);
    EXPECT_EQ(Painting().gParams.angleCenterY, 9000);
    EXPECT_EQ(mSession->StyleField(kMemberAngleMode + 4), stored);
}

// Both panels ask for the window in turn. The second request must leave the window with the Angle
// panel, so Apply changes the angle center alone.
TEST_F(PanelCenterPoint, ASecondCenterButtonOnlyRaisesTheOpenWindow)
{
    CenterPointWin& window = OpenFor(*mAngle);
    auto& size = mSession->Open<SizeDialog>(WindowKind::Size);
    ReportControl(size, CVOASDialog::kModeMenu, CVOASDialog::kRadialMode);
    ReportControl(size, CVOASDialog::kCenterButton, 0);
    EXPECT_EQ(Window(), &window) << "still the one window";
    EXPECT_EQ(window.Target().panel, mAngle) << "it keeps its panel";
    // Noted before Apply, as the Size panel's center has no fixed value that the test could
    // expect.
    const std::int16_t sizeX = Painting().gParams.sizeCenterX;
    Press(window, kTopLeftSnap);
    Press(window, CenterPointWin::kApplyButton);
    EXPECT_EQ(Painting().gParams.angleCenterX, 0);
    EXPECT_EQ(Painting().gParams.sizeCenterX, sizeX) << "the Size panel's center is untouched";
}

TEST_F(PanelCenterPoint, NeverOutlivesItsPanelOrTheMainWindow)
{
    OpenFor(*mAngle);
    mSession->Manager().Request(WindowKind::Angle, kRequestClose);
    // The pump lets the messages of the closing be handled before the test looks.
    scripted::Pump();
    EXPECT_EQ(Window(), nullptr) << "closing its panel closes it";

    // The first panel is closed, so mAngle must not be used any more. A new panel is opened and
    // set to Radial again.
    auto& angle = mSession->Open<AngleDialog>(WindowKind::Angle);
    ReportControl(angle, CVOASDialog::kModeMenu, CVOASDialog::kRadialMode);
    CenterPointWin& window = OpenFor(angle);
    // The handle is kept because the window object cannot be asked after it is gone, while
    // IsWindow accepts the handle of a destroyed window.
    const HWND handle = window.GetHandle();
    mSession->Manager().Request(WindowKind::Main, kRequestClose);
    scripted::Pump();
    EXPECT_FALSE(IsWindow(handle)) << "closing the main window closes it";
    EXPECT_EQ(Window(), nullptr);
}

}  // namespace
