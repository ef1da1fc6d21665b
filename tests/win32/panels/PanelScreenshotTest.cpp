// Photographs of the five panels and the center point window in a running
// editor, with their illustrations over the sample photograph and a factory
// style's values, saved under the artifacts folder.
#include "editor/win32/AngleDialog.h"
#include "editor/win32/CVOASDialog.h"
#include "editor/win32/CenterPointWin.h"
#include "editor/win32/ColorWin.h"
#include "editor/win32/CoverageWin.h"
#include "editor/win32/WindowManager.h"
#include "tests/support/ScriptedInput.h"
#include "tests/win32/panels/EditorSession.h"

#include <gtest/gtest.h>

namespace {

using paneltest::EditorSession;

class PanelScreenshots : public ::testing::Test {
protected:
    void SetUp() override { mSession = std::make_unique<EditorSession>(); }
    void TearDown() override { mSession.reset(); }

    std::unique_ptr<EditorSession> mSession;
};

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
    mSession->ChooseStyle("Impressionist", "Garden Light");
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
    auto& angle = mSession->Open<AngleDialog>(WindowKind::Angle);
    paneltest::ReportControl(angle, CVOASDialog::kModeMenu, CVOASDialog::kRadialMode);
    paneltest::ReportControl(angle, CVOASDialog::kCenterButton, 0);
    CVDialogWindowInterface* window = mSession->Manager().Window(WindowKind::CenterPoint);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(paneltest::Photograph(window->GetHandle(), "panel-center-point"));
    paneltest::ReportControl(*window, CenterPointWin::kCancelButton, 0);
}

}  // namespace
