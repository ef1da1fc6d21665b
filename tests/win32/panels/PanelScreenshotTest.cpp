// Photographs of the five panels and the center point window in a running
// editor, with their illustrations over the sample photograph and a factory
// style's values, saved under the artifacts folder.
#include "editor/win32/AngleDialog.h"
#include "editor/win32/CVOASDialog.h"
#include "editor/win32/CenterPointWin.h"
#include "editor/win32/ColorWin.h"
#include "editor/win32/CoverageWin.h"
#include "editor/win32/WindowManager.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"
#include "host/run/RunState.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/support/win32/Screenshot.h"
#include "tests/win32/panels/EditorSession.h"
#include "ui/win32/BitmapPopup.h"

#include <gtest/gtest.h>

namespace {


// A style that shows what each panel can do: radial angles and sizes,
// opacity following the lightness, varied colours, and solid colours set
// for both swatches while both still come from the image.
StyleRecord ShowcaseStyle()
{
    StyleRecord style;
    InitStyle(style, nullptr, nullptr);
    style.strokeCount = 6000;
    style.horizontalJitter = 60;
    style.verticalJitter = 45;
    style.layering = 0;
    style.paintMixing = kMixBlend;
    style.hueVariation = 10;
    style.saturationVariation = 40;
    style.brightnessVariation = 30;
    style.useImageColor = 1;
    style.paintOnImage = 1;
    style.strokeColor = static_cast<std::int32_t>(RGB(224, 123, 57));
    style.backgroundColor = static_cast<std::int32_t>(RGB(243, 238, 228));
    style.angle = VariationSpec{kModeRadial, -45, 45, 10, 8191, 8191};
    style.size = VariationSpec{kModeRadial, 3000, 12000, 10, 8191, 8191};
    style.opacity = VariationSpec{kModeBrightness, 35, 100, 10, 8191, 8191};
    style.randomSeed = 7;
    style.jitterFrames = 0;
    return style;
}

class PanelScreenshots : public paneltest::SessionTest {};

TEST_F(PanelScreenshots, EveryPanelOverThePhotograph)
{
    struct Shot {
        WindowKind kind;
        const char* name;
    };
    const Shot shots[] = {
        {WindowKind::Coverage, "panel-coverage"}, {WindowKind::Color, "panel-color"},
        {WindowKind::Angle, "panel-angle"},       {WindowKind::Size, "panel-size"},
        {WindowKind::Opacity, "panel-opacity"},
    };
    mSession->ShowStyle(ShowcaseStyle());
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        CVDialogWindowInterface* panel = mSession->OpenWindow(shot.kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(paneltest::Photograph(panel->GetHandle(), shot.name));
        mSession->Manager().Request(shot.kind, kRequestHide);
    }
}

TEST_F(PanelScreenshots, TheCenterPointWindow)
{
    mSession->ShowStyle(ShowcaseStyle());
    auto& angle = mSession->Open<AngleDialog>(WindowKind::Angle);
    Painting().gParams.angleCenterX = 10900;  // a little right of the middle and above it
    Painting().gParams.angleCenterY = 9800;
    paneltest::ReportControl(angle, CVOASDialog::kCenterButton, 0);
    CVDialogWindowInterface* window = mSession->Manager().Window(WindowKind::CenterPoint);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(paneltest::Photograph(window->GetHandle(), "panel-center-point"));
    paneltest::ReportControl(*window, CenterPointWin::kCancelButton, 0);
}

TEST_F(PanelScreenshots, TheImageEdgesModeAndTheOpenModeMenu)
{
    // Every variation following the edges: arrows along the contours, rings
    // and dabs smaller and stronger there.
    StyleRecord style = ShowcaseStyle();
    style.angle = VariationSpec{kModeImageEdges, 30, 0, 0, 8191, 8191};
    style.size = VariationSpec{kModeImageEdges, 12000, 3000, 0, 8191, 8191};
    style.opacity = VariationSpec{kModeImageEdges, 30, 100, 0, 8191, 8191};
    mSession->ShowStyle(style);
    const struct {
        WindowKind kind;
        const char* name;
    } shots[] = {{WindowKind::Angle, "panel-angle-edges"},
                 {WindowKind::Size, "panel-size-edges"},
                 {WindowKind::Opacity, "panel-opacity-edges"}};
    for (const auto& shot : shots) {
        CVDialogWindowInterface* panel = mSession->OpenWindow(shot.kind);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(paneltest::Photograph(panel->GetHandle(), shot.name));
        mSession->Manager().Request(shot.kind, kRequestHide);
    }
    // The open menu over the Angle panel, its pointer on the row below the
    // chosen one: the red frame marks that row.
    auto& angle = mSession->Open<AngleDialog>(WindowKind::Angle);
    auto& menu = *dynamic_cast<BitmapPopup*>(angle.FindControl(CVOASDialog::kModeMenu));
    const RECT& bounds = menu.Bounds();
    scripted::Press(angle.GetHandle(), POINT{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
    RECT popup{};
    GetWindowRect(menu.PopupWindow(), &popup);
    const int rowHeight = (popup.bottom - popup.top) / menu.ItemCount();
    POINT row{(popup.left + popup.right) / 2, popup.top + rowHeight * 5 + rowHeight / 2};
    ScreenToClient(angle.GetHandle(), &row);
    scripted::MoveTo(angle.GetHandle(), row);
    scripted::PumpFor(80);
    EXPECT_FALSE(screenshot::SavePng(screenshot::CaptureWindow(menu.PopupWindow()), "panel-mode-menu").empty());
    // Released outside the menu: the mode stays.
    scripted::MoveTo(angle.GetHandle(), POINT{300, 190});
    scripted::Release(angle.GetHandle(), POINT{300, 190});
    scripted::Pump();
    EXPECT_EQ(menu.GetValue(), 8);
}

}  // namespace
