// What the five panels share in a running editor: the close box closes the
// panel, a press brings it to the front of the window manager's list, and
// the editor's shortcuts work from a panel and from its fields.
#include "editor/win32/CoverageWin.h"
#include "editor/win32/PanelWindow.h"
#include "editor/win32/WindowManager.h"
#include "engine/StyleRecord.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/panels/EditorSession.h"
#include "ui/win32/LinkedNumericField.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {


constexpr WindowKind kPanels[] = {WindowKind::Coverage, WindowKind::Color, WindowKind::Angle, WindowKind::Size,
                                  WindowKind::Opacity};

class PanelWindows : public paneltest::SessionTest {};

TEST_F(PanelWindows, TheCloseBoxClosesEachPanel)
{
    for (WindowKind kind : kPanels) {
        SCOPED_TRACE(static_cast<int>(kind));
        CVDialogWindowInterface* panel = mSession->OpenWindow(kind);
        ASSERT_NE(panel, nullptr);
        // The handle is copied while the panel is open, because after the click it is the only
        // means left to ask whether the window itself is gone as well as the manager's entry.
        const HWND handle = panel->GetHandle();
        scripted::Click(handle, POINT{12, 14});
        scripted::Pump();
        EXPECT_EQ(mSession->Manager().Window(kind), nullptr);
        EXPECT_FALSE(IsWindow(handle));
    }
}

TEST_F(PanelWindows, APressBringsThePanelToTheFrontOfTheList)
{
    CVDialogWindowInterface* coverage = mSession->OpenWindow(WindowKind::Coverage);
    CVDialogWindowInterface* color = mSession->OpenWindow(WindowKind::Color);
    // The panel opened last is in front, so the press on Coverage has to swap the two entries.
    ASSERT_EQ(mSession->Manager().ZOrderAt(0), color);
    // On a slider's track, so that the press does not drag the window.
    scripted::Click(coverage->GetHandle(), POINT{40, 143});
    EXPECT_EQ(mSession->Manager().ZOrderAt(0), coverage);
    EXPECT_EQ(mSession->Manager().ZOrderAt(1), color);
}

TEST_F(PanelWindows, ShortcutsWorkFromAPanelAndItsFields)
{
    auto& coverage = mSession->Open<CoverageWin>(WindowKind::Coverage);
    auto* field = dynamic_cast<LinkedNumericField*>(coverage.FindControl(CoverageWin::kHorizontalField));
    ASSERT_NE(field, nullptr);
    field->Focus();
    const std::string before = field->GetText();
    scripted::TypeCharacter('a', field->GetHandle());
    EXPECT_NE(mSession->Manager().Window(WindowKind::Angle), nullptr) << "A opens the Angle panel";
    EXPECT_EQ(field->GetText(), before) << "the shortcut's character stays out of the field";
    // This character goes straight to the panel's window, whereas the 'a' above went to the
    // focused field; the two together cover both routes to the shortcuts.
    SendMessageA(coverage.GetHandle(), WM_CHAR, 'w', 0);
    scripted::Pump();
    EXPECT_NE(mSession->Manager().Window(WindowKind::Color), nullptr) << "W opens the Color panel";
}

TEST_F(PanelWindows, HostileStyleValuesStayWithinTheControls)
{
    // All five panels must be open before the styles are shown: the checks below dereference the
    // manager's window for each kind.
    for (WindowKind kind : kPanels)
        mSession->OpenWindow(kind);
    StyleRecord style = mSession->CurrentStyle();
    const std::int32_t extremes[] = {INT32_MAX, INT32_MIN, -1};
    for (std::int32_t extreme : extremes) {
        SCOPED_TRACE(extreme);
        // The bounds are inclusive: a mode member is followed by its two values and its variation,
        // so + 3 reaches the last number of the size group. Every pass overwrites the same
        // members, so nothing is left over from the extreme before.
        for (int member = kMemberStrokeCount; member <= kMemberSizeMode + 3; ++member)
            SetStyleMember(style, member, extreme);
        mSession->ShowStyle(style);
        struct Shown {
            WindowKind kind;
            int control;
            std::intptr_t lowest;
            std::intptr_t highest;
        };
        // Each row gives a panel, a control id and the limits its value must keep. The two Angle
        // rows show one range in two ways: control 2 counts from 0 to 360, control 5 from -180 to
        // 180.
        const Shown shown[] = {
            {WindowKind::Coverage, 2, 0, 99999}, {WindowKind::Coverage, 3, 0, 100},
            {WindowKind::Coverage, 6, 0, 100},   {WindowKind::Color, 2, 0, 100},
            {WindowKind::Color, 5, 0, 100},      {WindowKind::Angle, 2, 0, 360},
            {WindowKind::Angle, 5, -180, 180},   {WindowKind::Size, 3, 0, 99999},
            {WindowKind::Opacity, 4, 0, 100},    {WindowKind::Opacity, 7, 0, 100},
        };
        for (const Shown& test : shown) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(test.kind) << " control " << test.control);
            // Only the limits are checked, not which value within them a control settles on for a
            // given extreme.
            const std::intptr_t value = paneltest::ControlValue(*mSession->Manager().Window(test.kind), test.control);
            EXPECT_GE(value, test.lowest);
            EXPECT_LE(value, test.highest);
        }
    }
}

}  // namespace
