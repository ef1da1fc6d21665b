// The Color panel in a running editor: the variation controls, the colour
// sources as radio pairs, the eyedropper reading the screen, the system
// colour dialog with its sixteen custom colours, and a style chosen in the
// main window.
#include "editor/win32/AngleDialog.h"
#include "editor/win32/ColorCartoon.h"
#include "editor/win32/ColorWin.h"
#include "editor/win32/MainWin.h"
#include "engine/ParameterBlock.h"
#include "host/run/RunState.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/panels/ColorDialogDriver.h"
#include "tests/win32/panels/EditorSession.h"
#include "tests/win32/panels/PanelInput.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/LinkedNumericField.h"

#include <gtest/gtest.h>

namespace {

using paneltest::ControlValue;
using paneltest::ReportControl;

// Halves are rounded down: a rectangle from 0 to 15 gives 7. The result is in the coordinates of
// the rectangle passed in, here the panel's client area.
POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Each test starts with an open Color panel. Input arrives either as a mouse click on a control or
// as a reported value, and the tests compare the controls, the style's fields and the parameter
// block.
class PanelColor : public paneltest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        mPanel = &mSession->Open<ColorWin>(WindowKind::Color);
    }

    HWND Window() const { return mPanel->GetHandle(); }
    // A chosen radio button reads kSelectedState and an unchosen one 0, while the eyedropper reads
    // 1 when it shows pressed.
    int State(int id) const { return static_cast<int>(ControlValue(*mPanel, id)); }
    // Goes through the mouse, unlike ReportControl, and pumps so that messages left waiting are
    // handled before the test checks anything.
    void Click(int id) const
    {
        scripted::Click(Window(), Centre(mPanel->FindControl(id)->Bounds()));
        scripted::Pump();
    }
    int Drawings() const { return mPanel->Illustration()->DrawingCount(); }

    ColorWin* mPanel = nullptr;
};

// Each value must arrive in four places: the slider, its linked field, the style and the block.
// The test enters it once from the slider and once by typing.
TEST_F(PanelColor, VariationControlsReachTheStyleAndTheBlock)
{
    struct Case {
        int control;
        int partner;
        int member;
        // Points into the live gParams, so each reading sees the value as it is at that moment.
        const std::int32_t* parameter;
    };
    const Case cases[] = {
        {ColorWin::kHueSlider, ColorWin::kHueField, kMemberHueVariation, &Painting().gParams.hueVariation},
        {ColorWin::kSaturationSlider, ColorWin::kSaturationField, kMemberSaturationVariation,
         &Painting().gParams.saturationVariation},
        {ColorWin::kLightnessSlider, ColorWin::kLightnessField, kMemberBrightnessVariation,
         &Painting().gParams.brightnessVariation},
    };
    std::intptr_t value = 30;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.control);
        // The value rises before use, giving 31, 32 and 33. Each control gets a number of its own,
        // so a mix-up between them would show.
        ReportControl(*mPanel, test.control, ++value);
        EXPECT_EQ(mSession->StyleField(test.member), value);
        EXPECT_EQ(*test.parameter, value);
        EXPECT_EQ(ControlValue(*mPanel, test.partner), value);
        // 250 is above the range, so the field takes 100, and that held value must reach the
        // style, the block and the slider.
        paneltest::TypeInto(*dynamic_cast<LinkedNumericField*>(mPanel->FindControl(test.partner)), "250");
        EXPECT_EQ(mSession->StyleField(test.member), 100) << "the field holds its range";
        EXPECT_EQ(*test.parameter, 100);
        EXPECT_EQ(ControlValue(*mPanel, test.control), 100);
    }
}

TEST_F(PanelColor, ColorSourcesWorkAsRadioPairs)
{
    struct Case {
        int pressed;
        int other;
        int member;
        std::intptr_t styleValue;
        const std::int16_t* parameter;
        std::int16_t parameterValue;
    };
    // The style and the block say opposite things: the style's 0 for the image colour is the
    // block's 1 for the stroke colour. Each pair goes to solid first and then back to the image,
    // so that each click is a real change.
    const Case cases[] = {
        {ColorWin::kBrushSolidColor, ColorWin::kBrushFromImage, kMemberUseImageColor, 0,
         &Painting().gParams.useStrokeColor, 1},
        {ColorWin::kBrushFromImage, ColorWin::kBrushSolidColor, kMemberUseImageColor, 1,
         &Painting().gParams.useStrokeColor, 0},
        {ColorWin::kBackgroundSolidColor, ColorWin::kBackgroundFromImage, kMemberPaintOnImage, 0,
         &Painting().gParams.paintOnBackground, 1},
        {ColorWin::kBackgroundFromImage, ColorWin::kBackgroundSolidColor, kMemberPaintOnImage, 1,
         &Painting().gParams.paintOnBackground, 0},
    };
    // The table relies on this start: if the brush were already solid, the first click would
    // change nothing and the count below would be 0.
    ASSERT_EQ(State(ColorWin::kBrushFromImage), ColorWin::kSelectedState) << "the default style paints from the image";
    paneltest::StyleChangeCounter changes;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pressed);
        Click(test.pressed);
        // Take also starts the count again, so each round expects exactly 1.
        EXPECT_EQ(changes.Take(), 1);
        EXPECT_EQ(mSession->StyleField(test.member), test.styleValue);
        EXPECT_EQ(*test.parameter, test.parameterValue);
        EXPECT_EQ(State(test.pressed), ColorWin::kSelectedState);
        EXPECT_EQ(State(test.other), 0);
    }
}

// Pressing the source that is already chosen must not send the style again. The second attempt is
// made both with the mouse and as a reported value.
TEST_F(PanelColor, SolidColorChosenTwiceSendsOnceAndRedrawsOnce)
{
    paneltest::StyleChangeCounter changes;
    int drawings = Drawings();
    Click(ColorWin::kBrushSolidColor);
    EXPECT_EQ(changes.Take(), 1);
    EXPECT_GT(Drawings(), drawings);
    // Noted again after the first click has redrawn the illustration, so the last check sees only
    // the repeated presses.
    drawings = Drawings();
    Click(ColorWin::kBrushSolidColor);
    ReportControl(*mPanel, ColorWin::kBrushSolidColor, 1);
    EXPECT_EQ(changes.Take(), 0);
    EXPECT_EQ(Drawings(), drawings) << "nothing was redrawn";
}

// Follows one pick from the eyedropper to the swatch, the style, the block and the other open
// panel. While picking, only the swatch follows the mouse; the rest waits for the click.
TEST_F(PanelColor, AnEyedropperPickEndsWithTheColourEverywhere)
{
    auto& angle = mSession->Open<AngleDialog>(WindowKind::Angle);
    int x = 0, y = 0, width = 0, height = 0;
    angle.GetPlacement(&x, &y, &width, &height);
    // Moved aside so that it does not cover the patch of colour shown below the Color panel.
    angle.SetPlacement(x + width + 20, y, width, height);  // beside the Color panel
    ASSERT_EQ(State(ColorWin::kBrushFromImage), ColorWin::kSelectedState);
    auto* angleIllustration = dynamic_cast<SampleCartoon*>(angle.Illustration());
    ASSERT_NE(angleIllustration, nullptr);
    const int angleDrawings = angleIllustration->DrawingCount();
    const int colorDrawings = Drawings();

    const COLORREF picked = RGB(10, 200, 30);
    RECT panelRect{};
    GetWindowRect(Window(), &panelRect);
    // The patch stands on the screen as long as this object lives, so it must last until the
    // colour has been picked.
    const paneltest::ColorPatch patch(RECT{panelRect.left, panelRect.bottom + 10, panelRect.left + 60,
                                           panelRect.bottom + 50},
                                      picked);
    Click(ColorWin::kBrushEyedropper);
    ASSERT_TRUE(mPanel->IsPicking());
    EXPECT_EQ(State(ColorWin::kBrushEyedropper), 1) << "the eyedropper shows pressed";
    // The capture brings mouse messages from outside the panel, and without it neither the move
    // nor the click over the patch would arrive.
    EXPECT_EQ(GetCapture(), Window());
    // Over the patch, below the panel: the swatch shows what lies there.
    RECT client{};
    GetClientRect(Window(), &client);
    // Client coordinates that lie outside the client area. With a frame of 8 pixels, 30 below the
    // client area is 22 below the window, inside the patch, which runs from 10 to 50.
    const POINT overPatch{30, client.bottom + 30};
    scripted::MoveTo(Window(), overPatch);
    EXPECT_EQ(static_cast<COLORREF>(mPanel->SwatchColor(ColorTarget::Brush)), picked);
    EXPECT_NE(mSession->StyleField(kMemberStrokeColor), static_cast<std::intptr_t>(picked))
        << "the style waits for the press";
    scripted::Click(Window(), overPatch);

    EXPECT_FALSE(mPanel->IsPicking());
    EXPECT_NE(GetCapture(), Window());
    EXPECT_EQ(mSession->StyleField(kMemberStrokeColor), static_cast<std::intptr_t>(picked));
    // Multiplying by 257 spreads 8 bits over 16, so that 255 becomes 65535. Here 10 becomes 2570.
    EXPECT_EQ(Painting().gParams.strokeColor[0], 10 * 257);
    EXPECT_EQ(Painting().gParams.strokeColor[1], 200 * 257);
    EXPECT_EQ(Painting().gParams.strokeColor[2], 30 * 257);
    EXPECT_EQ(Painting().gParams.useStrokeColor, 1) << "Solid Color";
    EXPECT_EQ(State(ColorWin::kBrushSolidColor), ColorWin::kSelectedState);
    EXPECT_EQ(State(ColorWin::kBrushEyedropper), 0);
    const screenshot::Image swatch = paneltest::Pixels(Window());
    // A fixed point that must lie inside the brush swatch, so it has to move with the panel's
    // layout.
    EXPECT_EQ(swatch.Pixel(90, 78), picked) << "the swatch";
    EXPECT_GT(angleIllustration->DrawingCount(), angleDrawings) << "every open panel's illustration is redrawn";
    EXPECT_GT(Drawings(), colorDrawings);
}

TEST_F(PanelColor, TheColourDialogStartsWithGrayCustomColoursAndSwitchesToSolid)
{
    ASSERT_EQ(Painting().gParams.paintOnBackground, 0) << "the background is From Image";
    const ColorChooser::CustomColors ramp = mPanel->Chooser().Colors();
    for (int i = 0; i < ColorChooser::kCustomColorCount; ++i) {
        // The sixteen grays start at 15 and rise by 16, so the last is 15 + 16 * 15 = 255 and
        // still fits a byte.
        const BYTE level = static_cast<BYTE>(15 + 16 * i);
        EXPECT_EQ(ramp[static_cast<std::size_t>(i)], RGB(level, level, level)) << i;
    }
    const COLORREF chosen = RGB(200, 40, 90);
    {
        // The driver must exist before the press: the dialog runs modally inside it, and only the
        // driver's thread can answer meanwhile.
        paneltest::ColorDialogDriver driver(paneltest::DialogAnswer::AddCustomAndChoose, chosen, Window(),
                                            "panel-color-dialog");
        scripted::Press(Window(), Centre(ColorWin::kBackgroundSwatch));
        ASSERT_TRUE(driver.Finish());
        EXPECT_TRUE(driver.SawWatchedDisabled()) << "the editor takes no input while the dialog is up";
    }
    // The dialog opens on the press, so the button's release is still due and is delivered once
    // the dialog has closed.
    scripted::Release(Window(), Centre(ColorWin::kBackgroundSwatch));
    EXPECT_TRUE(IsWindowEnabled(Window()));
    EXPECT_EQ(mSession->StyleField(kMemberBackgroundColor), static_cast<std::intptr_t>(chosen));
    EXPECT_EQ(Painting().gParams.backgroundColor[0], 200 * 257);
    EXPECT_EQ(Painting().gParams.paintOnBackground, 1) << "switched to Solid Color";
    EXPECT_EQ(mSession->StyleField(kMemberPaintOnImage), 0);
    EXPECT_EQ(State(ColorWin::kBackgroundSolidColor), ColorWin::kSelectedState);
    const ColorChooser::CustomColors kept = mPanel->Chooser().Colors();
    EXPECT_NE(kept, ramp) << "the accepted dialog's custom colours are kept";
    int added = 0;
    for (int i = 0; i < ColorChooser::kCustomColorCount; ++i)
        added += kept[static_cast<std::size_t>(i)] == chosen ? 1 : 0;
    // Exactly one of the sixteen places may hold the new colour; the others keep their grays, none
    // of which equals it.
    EXPECT_EQ(added, 1);

    paneltest::StyleChangeCounter changes;
    {
        // The colour 0 plays no part here, since this driver presses Cancel.
        paneltest::ColorDialogDriver driver(paneltest::DialogAnswer::Cancel, 0, Window());
        scripted::Click(Window(), Centre(ColorWin::kBrushSwatch));
        EXPECT_TRUE(driver.Finish());
    }
    EXPECT_EQ(changes.Take(), 0) << "a cancelled dialog changes nothing";
    EXPECT_EQ(mPanel->Chooser().Colors(), kept);
    EXPECT_EQ(GetFocus(), Window()) << "the focus comes back to the panel";
}

// The expected numbers are read from the chosen style, so the test does not depend on the values
// the styles hold.
TEST_F(PanelColor, AStyleFromTheMenuFillsEveryControl)
{
    const char* const styles[][2] = {{"Impressionist", "Garden Light"}, {"Sketch and Ink", "Blueprint"}};
    for (const auto& name : styles) {
        SCOPED_TRACE(name[1]);
        mSession->ChooseStyle(name[0], name[1]);
        const StyleRecord style = mSession->CurrentStyle();
        EXPECT_EQ(ControlValue(*mPanel, ColorWin::kHueSlider), style.hueVariation);
        EXPECT_EQ(ControlValue(*mPanel, ColorWin::kHueField), style.hueVariation);
        EXPECT_EQ(ControlValue(*mPanel, ColorWin::kSaturationSlider), style.saturationVariation);
        EXPECT_EQ(ControlValue(*mPanel, ColorWin::kSaturationField), style.saturationVariation);
        EXPECT_EQ(ControlValue(*mPanel, ColorWin::kLightnessSlider), style.brightnessVariation);
        EXPECT_EQ(ControlValue(*mPanel, ColorWin::kLightnessField), style.brightnessVariation);
        // Any value but 0 means that the colour comes from the image.
        const int brushSelected = style.useImageColor != 0 ? ColorWin::kBrushFromImage : ColorWin::kBrushSolidColor;
        const int backgroundSelected =
            style.paintOnImage != 0 ? ColorWin::kBackgroundFromImage : ColorWin::kBackgroundSolidColor;
        EXPECT_EQ(State(brushSelected), ColorWin::kSelectedState);
        EXPECT_EQ(State(backgroundSelected), ColorWin::kSelectedState);
        // The swatches are checked whichever source is selected, so they must show the style's
        // colours even when the image supplies the paint.
        EXPECT_EQ(mPanel->SwatchColor(ColorTarget::Brush), style.strokeColor);
        EXPECT_EQ(mPanel->SwatchColor(ColorTarget::Background), style.backgroundColor);
    }
}

}  // namespace
