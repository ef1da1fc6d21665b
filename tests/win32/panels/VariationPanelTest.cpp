// The Angle, Opacity and Size panels in a running editor: each control
// reaches the style and gParams with the panel's ranges, the modes relabel
// the sliders and switch the second one and the center button, and the
// illustrations show the same samples on every redraw unless Jitter Frames
// is on.
#include "editor/win32/AngleDialog.h"
#include "editor/win32/CVOASDialog.h"
#include "editor/win32/ColorWin.h"
#include "editor/win32/CoverageWin.h"
#include "editor/win32/EditorPanels.h"
#include "editor/win32/MainWin.h"
#include "editor/win32/OpacityDialog.h"
#include "editor/win32/SampleCartoon.h"
#include "editor/win32/SizeDialog.h"
#include "editor/win32/WindowManager.h"
#include "engine/ParameterBlock.h"
#include "host/run/RunState.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/panels/EditorSession.h"
#include "tests/win32/panels/PanelInput.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/BitmapPopup.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/SwitchableSlider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using paneltest::ControlValue;
using paneltest::ReportControl;

constexpr WindowKind kVariationKinds[] = {WindowKind::Angle, WindowKind::Opacity, WindowKind::Size};

// Names a kind for the traces and also supplies the first word of expected labels, so the spelling
// counts. Any kind other than Angle and Opacity reads as Size; a further entry in kVariationKinds
// needs a case here.
const char* KindName(WindowKind kind)
{
    return kind == WindowKind::Angle ? "Angle" : (kind == WindowKind::Opacity ? "Opacity" : "Size");
}

// Opens no panel by itself: the tests choose the kind, and the helpers take the panel as an
// argument so that one test can go through all three.
class PanelVariation : public paneltest::SessionTest {
protected:
    CVOASDialog& Open(WindowKind kind) { return mSession->Open<CVOASDialog>(kind); }
    template <class Control>
    static Control& Find(CVOASDialog& panel, int id)
    {
        return *dynamic_cast<Control*>(panel.FindControl(id));
    }
    // How often the panel's illustration has drawn itself. A difference between two calls shows a
    // redraw even when the picture looks the same.
    static int Drawings(CVOASDialog& panel)
    {
        return dynamic_cast<SampleCartoon&>(*panel.Illustration()).DrawingCount();
    }

};

TEST_F(PanelVariation, AngleSliderAtItsLeftEndStoresMinus180)
{
    CVOASDialog& angle = Open(WindowKind::Angle);
    ValueSlider& slider = Find<ValueSlider>(angle, CVOASDialog::kValue1Slider);
    // Eleven pixels inside the slider's left edge must count as the end of the track, where the
    // position is 0 and the value the range's minimum, -180.
    paneltest::DragThumbTo(angle.GetHandle(), slider, slider.Bounds().left + 11);
    EXPECT_EQ(ControlValue(angle, CVOASDialog::kValue1Slider), 0);
    // The three values follow the mode in the style's member numbering: mode + 1 and mode + 2 are
    // the two values, mode + 3 the variation.
    EXPECT_EQ(mSession->StyleField(kMemberAngleMode + 1), -180);
    EXPECT_EQ(Painting().gParams.angleValue1, -180);
    EXPECT_EQ(ControlValue(angle, CVOASDialog::kValue1Field), -180);
}

TEST_F(PanelVariation, EveryControlReachesTheStyleAndTheBlockWithinItsRange)
{
    for (WindowKind kind : kVariationKinds) {
        SCOPED_TRACE(KindName(kind));
        CVOASDialog& panel = Open(kind);
        // The settings hold what differs between the panels: the ranges, the first style member,
        // and pointers to the members of gParams. They let one loop body serve all three.
        const VariationSettings& settings = panel.Settings();
        // Slider positions count from the range's minimum.
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(index);
            const ValueRange& range = settings.ranges[index];
            // A third of the way along the range. For a range of -180 to 180 this is position 120,
            // so style, block and field must show -60.
            const std::int32_t position = (range.maximum - range.minimum) / 3;
            // Adding the index to the first id relies on the three slider ids, and likewise the
            // three field ids, being consecutive.
            ReportControl(panel, CVOASDialog::kValue1Slider + index, position);
            EXPECT_EQ(mSession->StyleField(settings.modeMember + 1 + index), position + range.minimum);
            // The settings store a pointer to a member, so the expression picks that member out of
            // the live parameter block.
            EXPECT_EQ(Painting().gParams.*settings.values[index], position + range.minimum);
            EXPECT_EQ(ControlValue(panel, CVOASDialog::kValue1Field + index), position + range.minimum);

            // A second value, different from the one the slider set, now goes the other way, from
            // field to slider. With the range of -180 to 180, typing 173 must put the slider at
            // 353.
            const std::int32_t typed = range.maximum - 7;
            paneltest::TypeInto(Find<LinkedNumericField>(panel, CVOASDialog::kValue1Field + index),
                                std::to_string(typed));
            EXPECT_EQ(mSession->StyleField(settings.modeMember + 1 + index), typed);
            EXPECT_EQ(Painting().gParams.*settings.values[index], typed);
            EXPECT_EQ(ControlValue(panel, CVOASDialog::kValue1Slider + index), typed - range.minimum);
        }
        // Chosen with the mouse, so the popup and the panel's handling of its report are both
        // covered.
        paneltest::ChooseItem(panel.GetHandle(), Find<BitmapPopup>(panel, CVOASDialog::kModeMenu), 4);
        EXPECT_EQ(mSession->StyleField(settings.modeMember), 4);
        EXPECT_EQ(Painting().gParams.*settings.mode, 5) << "the engine counts modes from 1";
        mSession->Manager().Request(kind, kRequestHide);
    }
    EXPECT_TRUE(mSession->Main().IsModified());
}

TEST_F(PanelVariation, TheNinthItemFollowsTheImageEdges)
{
    // The last row of every mode menu: Image Edges, stored as 8 in the style
    // and 9 in gParams, with both values in use and the center button idle.
    for (WindowKind kind : kVariationKinds) {
        SCOPED_TRACE(KindName(kind));
        CVOASDialog& panel = Open(kind);
        auto& menu = Find<BitmapPopup>(panel, CVOASDialog::kModeMenu);
        // Nine rows are numbered 0 to 8, so the item chosen next is the last one.
        EXPECT_EQ(menu.ItemCount(), 9);
        paneltest::ChooseItem(panel.GetHandle(), menu, 8);
        EXPECT_EQ(mSession->StyleField(panel.Settings().modeMember), 8);
        EXPECT_EQ(Painting().gParams.*panel.Settings().mode, 9);
        // The label starts with the panel's own quantity, for example "Opacity on Flat Areas...".
        EXPECT_EQ(panel.Labels().first, std::string(KindName(kind)) + " on Flat Areas...");
        EXPECT_EQ(panel.Labels().second, "...And on Edges:");
        EXPECT_TRUE(panel.Value2Slider()->IsEnabled());
        // The slider and its field are separate controls, so each one's enabled state is checked.
        EXPECT_TRUE(Find<LinkedNumericField>(panel, CVOASDialog::kValue2Field).IsEnabled());
        mSession->Manager().Request(kind, kRequestHide);
    }
}

TEST_F(PanelVariation, FieldsHoldTypedNumbersToTheirRanges)
{
    struct Case {
        WindowKind kind;
        int field;
        const char* typed;
        std::int32_t held;
    };
    // The rows cover numbers above the maximum and below the minimum, on the two values as well as
    // on the variation. The negative ones also show that a field accepts a minus sign.
    const Case cases[] = {
        {WindowKind::Opacity, CVOASDialog::kValue1Field, "250", 100},
        {WindowKind::Angle, CVOASDialog::kValue2Field, "-500", -180},
        {WindowKind::Angle, CVOASDialog::kVariationField, "-20", 0},
        {WindowKind::Size, CVOASDialog::kVariationField, "250", 100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << KindName(test.kind) << " " << test.typed);
        CVOASDialog& panel = Open(test.kind);
        // The field's distance from the first one selects both the style member and the entry in
        // the settings.
        const int index = test.field - CVOASDialog::kValue1Field;
        paneltest::TypeInto(Find<LinkedNumericField>(panel, test.field), test.typed);
        EXPECT_EQ(mSession->StyleField(panel.Settings().modeMember + 1 + index), test.held);
        EXPECT_EQ(Painting().gParams.*panel.Settings().values[index], test.held);
        // The field must replace the typed text as well: after 250 it reads 100.
        EXPECT_EQ(ControlValue(panel, test.field), test.held);
    }
}

TEST_F(PanelVariation, ConstantValueLabelsOneSliderAndSwitchesTheSecondOff)
{
    CVOASDialog& angle = Open(WindowKind::Angle);
    // Starts from a mode that uses both values, so that the change to item 0 has to relabel the
    // sliders and switch the second one off.
    paneltest::ChooseItem(angle.GetHandle(), Find<BitmapPopup>(angle, CVOASDialog::kModeMenu), 1);
    EXPECT_EQ(angle.Labels().first, "Angle is Between This Value...");
    EXPECT_TRUE(angle.Value2Slider()->IsEnabled());
    paneltest::ChooseItem(angle.GetHandle(), Find<BitmapPopup>(angle, CVOASDialog::kModeMenu), 0);
    EXPECT_EQ(angle.Labels().first, "Angle:");
    EXPECT_EQ(angle.Labels().second, "");
    EXPECT_EQ(angle.Labels().third, "Angle Variation:");
    EXPECT_FALSE(angle.Value2Slider()->IsEnabled()) << "the disabled look";
    auto& second = Find<LinkedNumericField>(angle, CVOASDialog::kValue2Field);
    EXPECT_FALSE(second.IsEnabled());
    // The field has a window of its own, and Windows must have it disabled too, or it could still
    // take the keyboard.
    EXPECT_FALSE(IsWindowEnabled(second.GetHandle()));
    // A disabled slider does not move.
    const std::intptr_t before = ControlValue(angle, CVOASDialog::kValue2Slider);
    ValueSlider& slider = *angle.Value2Slider();
    paneltest::DragThumbTo(angle.GetHandle(), slider, slider.Bounds().right - 14);
    EXPECT_EQ(ControlValue(angle, CVOASDialog::kValue2Slider), before);
    // Leaving the constant mode has to undo it all: a new label, and the second slider and its
    // field enabled again.
    paneltest::ChooseItem(angle.GetHandle(), Find<BitmapPopup>(angle, CVOASDialog::kModeMenu), 7);
    EXPECT_EQ(angle.Labels().first, "Angle on Darkest...");
    EXPECT_TRUE(angle.Value2Slider()->IsEnabled());
    EXPECT_TRUE(IsWindowEnabled(second.GetHandle()));
}

TEST_F(PanelVariation, TheCenterButtonWorksOnlyInRadialDistribution)
{
    for (WindowKind kind : kVariationKinds) {
        SCOPED_TRACE(KindName(kind));
        CVOASDialog& panel = Open(kind);
        // Item 1 is not the radial mode, so the button must show its idle picture, 122; the radial
        // mode shows 120.
        ReportControl(panel, CVOASDialog::kModeMenu, 1);
        EXPECT_TRUE(paneltest::ShowsPicture(*panel.CenterButton(), 122));
        // The message is sent without going through the button, so the panel itself has to ignore
        // it outside the radial mode.
        ReportControl(panel, CVOASDialog::kCenterButton, 0);
        EXPECT_EQ(mSession->Manager().Window(WindowKind::CenterPoint), nullptr);
        ReportControl(panel, CVOASDialog::kModeMenu, CVOASDialog::kRadialMode);
        EXPECT_TRUE(paneltest::ShowsPicture(*panel.CenterButton(), 120));
        // A real click this time, five pixels inside the button's corner, so the button must
        // accept the mouse as well.
        scripted::Click(panel.GetHandle(), POINT{panel.CenterButton()->Bounds().left + 5,
                                                 panel.CenterButton()->Bounds().top + 5});
        scripted::Pump();
        CVDialogWindowInterface* center = mSession->Manager().Window(WindowKind::CenterPoint);
        ASSERT_NE(center, nullptr) << "the radial mode's center button opens the window";
        ReportControl(*center, 1, 0);  // Cancel
        // The window has to be gone before the next panel's turn, which begins by expecting that
        // none is open.
        EXPECT_EQ(mSession->Manager().Window(WindowKind::CenterPoint), nullptr);
    }
}

TEST_F(PanelVariation, OnlyTheSizePanelSendsTheModeInForceAgain)
{
    for (WindowKind kind : kVariationKinds) {
        SCOPED_TRACE(KindName(kind));
        CVOASDialog& panel = Open(kind);
        // Puts mode 3 in force before the counter exists, so this first change is not counted.
        ReportControl(panel, CVOASDialog::kModeMenu, 3);
        // Lives for one round of the loop: it stops listening before the next panel is opened, and
        // each panel starts from zero.
        paneltest::StyleChangeCounter changes;
        const int drawings = Drawings(panel);
        // The same mode again. The Size panel passes it on and redraws; Angle and Opacity must do
        // neither.
        ReportControl(panel, CVOASDialog::kModeMenu, 3);
        const bool sent = kind == WindowKind::Size;
        EXPECT_EQ(changes.Take(), sent ? 1 : 0);
        // Compares two truth values, so the Size panel may redraw more than once, while the other
        // two must keep the exact count.
        EXPECT_EQ(Drawings(panel) > drawings, sent);
    }
}

TEST_F(PanelVariation, RandomSamplesRepeatUnlessJitterFramesIsOn)
{
    for (WindowKind kind : kVariationKinds) {
        SCOPED_TRACE(KindName(kind));
        CVOASDialog& panel = Open(kind);
        ReportControl(panel, CVOASDialog::kModeMenu, 1);
        const ValueRange& first = panel.Settings().ranges[0];
        // The two values go to the opposite ends of the range, which gives random samples the
        // widest spread; a different sequence then shows in the pixels. Slider positions count
        // from the minimum, so the top end is maximum - minimum.
        ReportControl(panel, CVOASDialog::kValue1Slider, 0);
        ReportControl(panel, CVOASDialog::kValue2Slider, first.maximum - first.minimum);
        CartoonWinX& illustration = *panel.Illustration();
        const screenshot::Image once = paneltest::DrawnPixels(illustration);
        ASSERT_GT(once.width, 0);
        // Redraws with nothing changed, so any difference could come only from the random samples.
        panel.Refresh();
        EXPECT_TRUE(paneltest::SamePixels(once, paneltest::DrawnPixels(illustration)));
        // Written straight into the block, without a style change, so the panel takes notice only
        // when it is refreshed.
        Painting().gParams.jitterFrames = 1;
        panel.Refresh();
        EXPECT_FALSE(paneltest::SamePixels(once, paneltest::DrawnPixels(illustration)));
        // The block is shared by the three panels; left at 1, the next panel's first comparison
        // would fail.
        Painting().gParams.jitterFrames = 0;
        mSession->Manager().Request(kind, kRequestHide);
    }
}

TEST_F(PanelVariation, APressInTheIllustrationDrawsOneSampleUnderTheMouse)
{
    for (WindowKind kind : kVariationKinds) {
        SCOPED_TRACE(KindName(kind));
        CVOASDialog& panel = Open(kind);
        auto& illustration = dynamic_cast<SampleCartoon&>(*panel.Illustration());
        // Without a press the illustration draws one sample for each cell of its grid.
        const int grid = illustration.Grid().rowCount * illustration.Grid().columnCount;
        EXPECT_EQ(illustration.SampleCount(), grid);
        const HWND handle = illustration.GetHandle();
        scripted::Press(handle, POINT{20, 20});
        // While the button is down a single sample replaces the whole grid.
        EXPECT_EQ(illustration.SampleCount(), 1);
        // Taken after the press, whose own drawing must not pass for the one the drag causes.
        const int drawings = illustration.DrawingCount();
        scripted::MoveTo(handle, POINT{60, 30});
        EXPECT_GT(illustration.DrawingCount(), drawings) << "the sample follows the drag";
        EXPECT_EQ(illustration.LastPoint().x, 60);
        scripted::MoveTo(handle, POINT{500, 30});
        // The right edge of a client rectangle lies one past the last pixel, so a pointer at 500
        // is held to right - 1; a picture 200 wide would give 199.
        EXPECT_EQ(illustration.LastPoint().x, illustration.ClientRect().right - 1) << "held to the picture";
        scripted::Release(handle, POINT{500, 30});
        scripted::Pump();
        EXPECT_EQ(illustration.SampleCount(), grid) << "the release draws the grid again";
        mSession->Manager().Request(kind, kRequestHide);
    }
}

TEST_F(PanelVariation, AStyleFromTheMenuFillsEveryControl)
{
    // All three panels are open together, so one choice in the main window has to reach each of
    // them.
    CVOASDialog* panels[3] = {};
    for (int k = 0; k < 3; ++k)
        panels[k] = &Open(kVariationKinds[k]);
    const char* const styles[][2] = {{"Gradients and Fields", "Radial Focus"}, {"Impressionist", "Garden Light"}};
    for (const auto& name : styles) {
        SCOPED_TRACE(name[1]);
        // The second style is chosen over the first, so controls that were filled only once would
        // show the old values.
        mSession->ChooseStyle(name[0], name[1]);
        const StyleRecord style = mSession->CurrentStyle();
        for (CVOASDialog* panel : panels) {
            SCOPED_TRACE(panel->Settings().quantity);
            const VariationSettings& settings = panel->Settings();
            const auto mode = static_cast<int>(GetStyleMember(style, settings.modeMember));
            EXPECT_EQ(ControlValue(*panel, CVOASDialog::kModeMenu), mode);
            for (int index = 0; index < 3; ++index) {
                const auto value = static_cast<std::int32_t>(GetStyleMember(style, settings.modeMember + 1 + index));
                EXPECT_EQ(ControlValue(*panel, CVOASDialog::kValue1Field + index), value);
                // The slider holds a distance from the minimum and the field the value itself: an
                // angle of -45 in a range starting at -180 stands at position 135.
                EXPECT_EQ(ControlValue(*panel, CVOASDialog::kValue1Slider + index),
                          value - settings.ranges[index].minimum);
            }
            // The state of the second slider and the button's picture must follow the style's mode
            // here too, though no one has used the mode menu.
            EXPECT_EQ(panel->Value2Slider()->IsEnabled(), mode != CVOASDialog::kConstantMode);
            EXPECT_TRUE(paneltest::ShowsPicture(*panel->CenterButton(), mode == CVOASDialog::kRadialMode ? 120 : 122));
            EXPECT_FALSE(panel->Labels().first.empty());
        }
    }
}

TEST_F(PanelVariation, PanelsWithoutControlsReportTheirStyleModified)
{
    struct Case {
        WindowKind kind;
        const char* text;
    };
    const Case cases[] = {
        {WindowKind::Coverage, "CoverageWin::StyleModified - !mpBrushDensity"},
        {WindowKind::Color, "ColorWin::StyleModified - !mpHueVariation"},
        {WindowKind::Angle, "CVOASDialog::StyleModified - !mpValue1"},
        {WindowKind::Opacity, "CVOASDialog::StyleModified - !mpValue1"},
        {WindowKind::Size, "CVOASDialog::StyleModified - !mpValue1"},
    };
    // Drops any messages gathered while the editor started, so that the first case counts its own
    // alone.
    mSession->Messages().Take();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // Built directly through the factory and not opened by the manager, so the panel has none
        // of its controls yet. The test owns it and destroys it at the end of each round.
        std::unique_ptr<CVDialogWindowInterface> panel(
            MakeEditorPanel(test.kind, GetModuleHandleA(nullptr), mSession->Host(), mSession->Manager()));
        ASSERT_NE(panel, nullptr);
        // Called on this object directly; a broadcast would address the editor's windows instead.
        panel->StyleModified(mSession->CurrentStyle());
        const std::vector<SeenMessage> seen = mSession->Messages().Take();
        // Exactly one box per panel, and a hard stop otherwise, because the lines below read the
        // first entry. Taking the messages also empties the list for the next case.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Abnormal Result");
        EXPECT_EQ(seen[0].text, test.text);
    }
}

}  // namespace
