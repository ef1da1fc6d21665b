// The Coverage panel in a running editor: its controls reach the current
// style and gParams, the estimated-strokes label and the illustration follow
// the density, and a style chosen in the main window fills every control.
#include "editor/ImageExtent.h"
#include "editor/win32/CoverageCartoon.h"
#include "editor/win32/CoverageWin.h"
#include "editor/win32/MainWin.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "host/run/RunState.h"
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/panels/EditorSession.h"
#include "tests/win32/panels/PanelInput.h"
#include "ui/win32/BitmapPopup.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/ValueSlider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using paneltest::ControlValue;
using paneltest::ReportControl;

// Each test gets its own session with the Coverage panel already open. The panel belongs to that
// session, so mPanel is good only until TearDown drops the session.
class PanelCoverage : public paneltest::SessionTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: it creates mSession, which the next line dereferences.
        SessionTest::SetUp();
        mPanel = &mSession->Open<CoverageWin>(WindowKind::Coverage);
    }

    // Reads the text the label window shows at this moment, so a label that was not updated fails
    // the comparison. The buffer holds 31 characters and the terminator.
    std::string Estimate() const
    {
        char text[32] = {};
        GetWindowTextA(mPanel->EstimateLabel(), text, sizeof(text));
        return text;
    }
    // The number expected in the label, worked out from the session's image size so that the tests
    // need no literal totals.
    static std::int32_t Total(std::int32_t density)
    {
        return StrokeTotal(paneltest::kImageWidth, paneltest::kImageHeight, density);
    }
    HWND Window() const { return mPanel->GetHandle(); }
    template <class Control>
    Control& Find(int id) const
    {
        // The id and the control class have to match, because the result of the cast is
        // dereferenced at once.
        return *dynamic_cast<Control*>(mPanel->FindControl(id));
    }

    CoverageWin* mPanel = nullptr;
};

TEST_F(PanelCoverage, EveryControlReachesTheStyleAndTheBlock)
{
    struct Case {
        int control;
        std::intptr_t value;
        int member;
        std::intptr_t styleValue;
        const std::int32_t* parameter;
        std::int32_t parameterValue;
        int partner;  // the slider or field that shows the same value
    };
    const std::uint32_t area = HostImageArea();
    // Density is the odd row: the slider carries a density, gParams keeps it unchanged, and the
    // style stores the stroke count that CountFromDensity makes of it for this area. The jitter
    // rows carry one number through all three places. The parameter pointers refer to the live
    // block, so they are read after the control has reported.
    const Case cases[] = {
        {CoverageWin::kDensitySlider, 20000, kMemberStrokeCount, CountFromDensity(area, 20000),
         &Painting().gParams.density, 20000, CoverageWin::kDensityField},
        {CoverageWin::kHorizontalSlider, 40, kMemberHorizontalJitter, 40, &Painting().gParams.horizontalJitter, 40,
         CoverageWin::kHorizontalField},
        {CoverageWin::kVerticalSlider, 65, kMemberVerticalJitter, 65, &Painting().gParams.verticalJitter, 65,
         CoverageWin::kVerticalField},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.control);
        // The report goes to the panel as a message and does not touch the slider, so what is
        // checked afterwards is the linked field, which the panel itself has to update.
        ReportControl(*mPanel, test.control, test.value);
        EXPECT_EQ(mSession->StyleField(test.member), test.styleValue);
        EXPECT_EQ(*test.parameter, test.parameterValue);
        EXPECT_EQ(ControlValue(*mPanel, test.partner), test.value);
    }
    // Checked after the loop, so the count set by the first row must also survive the two jitter
    // changes.
    EXPECT_EQ(Painting().gParams.strokeCount, CountFromDensity(area, 20000));
    EXPECT_EQ(Estimate(), std::to_string(Total(20000)));
    EXPECT_TRUE(mSession->Main().IsModified()) << "the style name turns grey";
}

TEST_F(PanelCoverage, TypedNumbersMoveTheSlidersAndStayInRange)
{
    struct Case {
        int field;
        const char* typed;
        int member;
        std::intptr_t styleValue;
        int slider;
    };
    const std::uint32_t area = HostImageArea();
    // The last row types a number above the range: 250 has to arrive as 100 in the style, on the
    // slider and in gParams.
    const Case cases[] = {
        {CoverageWin::kDensityField, "3000", kMemberStrokeCount, CountFromDensity(area, 3000),
         CoverageWin::kDensitySlider},
        {CoverageWin::kHorizontalField, "75", kMemberHorizontalJitter, 75, CoverageWin::kHorizontalSlider},
        {CoverageWin::kVerticalField, "250", kMemberVerticalJitter, 100, CoverageWin::kVerticalSlider},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed);
        paneltest::TypeInto(Find<LinkedNumericField>(test.field), test.typed);
        EXPECT_EQ(mSession->StyleField(test.member), test.styleValue);
        // The style value cannot serve for the density row, since it is a stroke count there; the
        // slider must stand at the typed 3000. The jitter rows compare with the style, so a typed
        // 250 expects 100.
        EXPECT_EQ(ControlValue(*mPanel, test.slider), test.field == CoverageWin::kDensityField ? 3000
                                                                                               : test.styleValue);
    }
    EXPECT_EQ(Painting().gParams.density, 3000);
    EXPECT_EQ(Painting().gParams.horizontalJitter, 75);
    EXPECT_EQ(Painting().gParams.verticalJitter, 100);
    EXPECT_EQ(Estimate(), std::to_string(Total(3000)));
}

TEST_F(PanelCoverage, MenusChooseLayeringAndMixing)
{
    struct Case {
        int menu;
        int item;
        int member;
        const std::int16_t* parameter;
    };
    // Layering item 0 comes last, after item 1 was chosen, so reaching 0 is a real change and not
    // the value the session started with. The two mixing rows likewise follow each other on the
    // same menu.
    const Case cases[] = {
        {CoverageWin::kLayeringMenu, 1, kMemberLayering, &Painting().gParams.layering},
        {CoverageWin::kMixingMenu, 3, kMemberPaintMixing, &Painting().gParams.paintMixing},
        {CoverageWin::kMixingMenu, 4, kMemberPaintMixing, &Painting().gParams.paintMixing},
        {CoverageWin::kLayeringMenu, 0, kMemberLayering, &Painting().gParams.layering},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.menu << " item " << test.item);
        paneltest::ChooseItem(Window(), Find<BitmapPopup>(test.menu), test.item);
        EXPECT_EQ(mSession->StyleField(test.member), test.item);
        // The style stores the item index and gParams one more: mixing item 4 gives 4 in the style
        // and 5 in the block.
        EXPECT_EQ(*test.parameter, test.item + 1) << "the engine counts from 1";
    }
}

TEST_F(PanelCoverage, DensityZeroMeansNoStrokesAndAnEmptyIllustration)
{
    // Eight pixels from the window's left edge must put the thumb at the bottom of its range. The
    // drag uses the mouse, so the slider's own conversion from pixels to a value is tested as
    // well.
    paneltest::DragThumbTo(Window(), *mPanel->DensitySlider(), 8);
    EXPECT_EQ(ControlValue(*mPanel, CoverageWin::kDensitySlider), 0);
    EXPECT_EQ(mSession->StyleField(kMemberStrokeCount), 0);
    EXPECT_EQ(Painting().gParams.strokeCount, 0);
    EXPECT_EQ(Estimate(), "0");
    EXPECT_EQ(mPanel->Illustration()->DotCount(), 0);
    const screenshot::Image empty = paneltest::DrawnPixels(*mPanel->Illustration());
    // With an empty picture the loops below would run no check and the test would pass without
    // looking at a pixel.
    ASSERT_GT(empty.width, 0);
    // Every fifth pixel in both directions is enough to meet a dot and keeps the number of checks
    // small.
    for (int y = 0; y < empty.height; y += 5)
        for (int x = 0; x < empty.width; x += 5)
            ASSERT_EQ(empty.Pixel(x, y), RGB(0, 0, 0)) << x << ", " << y;
}

TEST_F(PanelCoverage, HighDensityDrawsAtMostTwentySixByTwentySixDots)
{
    // The illustration stops at a 26 by 26 grid, 676 dots, however high the density. At the other
    // end a density of 1 still draws one dot, unlike the zero of the test before.
    ReportControl(*mPanel, CoverageWin::kDensitySlider, 99999);
    EXPECT_EQ(mPanel->Illustration()->DotCount(), 26 * 26);
    ReportControl(*mPanel, CoverageWin::kDensitySlider, 1);
    EXPECT_EQ(mPanel->Illustration()->DotCount(), 1);
}

TEST_F(PanelCoverage, LayeringAndMixingLeaveTheIllustrationAsItWas)
{
    ReportControl(*mPanel, CoverageWin::kHorizontalSlider, 100);
    CoverageCartoon& cartoon = *mPanel->Illustration();
    // Two measures are kept: the count notices a redraw that happens to give the same picture, and
    // the pixels notice a changed picture.
    const int drawings = cartoon.DrawingCount();
    const screenshot::Image before = paneltest::DrawnPixels(cartoon);
    paneltest::ChooseItem(Window(), Find<BitmapPopup>(CoverageWin::kLayeringMenu), 1);
    paneltest::ChooseItem(Window(), Find<BitmapPopup>(CoverageWin::kMixingMenu), 2);
    EXPECT_EQ(mSession->StyleField(kMemberPaintMixing), 2);
    EXPECT_EQ(cartoon.DrawingCount(), drawings);
    EXPECT_TRUE(paneltest::SamePixels(before, paneltest::DrawnPixels(cartoon)));
    // The counter-check: a jitter change must move both measures, which shows that they can detect
    // a redraw at all.
    ReportControl(*mPanel, CoverageWin::kVerticalSlider, 90);
    EXPECT_GT(cartoon.DrawingCount(), drawings) << "a placement change redraws";
    EXPECT_FALSE(paneltest::SamePixels(before, paneltest::DrawnPixels(cartoon)));
}

TEST_F(PanelCoverage, AStyleFromTheMenuFillsEveryControl)
{
    const char* const styles[][2] = {{"Impressionist", "Garden Light"}, {"Sketch and Ink", "Charcoal"}};
    std::int32_t densities[2] = {};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(styles[k][1]);
        mSession->ChooseStyle(styles[k][0], styles[k][1]);
        const StyleRecord style = mSession->CurrentStyle();
        // The library stores a stroke count, so the density has to be worked back from it and the
        // image area. The count in gParams is compared with the style directly.
        const std::int32_t density = DensityFromCount(HostImageArea(), style.strokeCount);
        densities[k] = density;
        EXPECT_EQ(Painting().gParams.density, density);
        EXPECT_EQ(Painting().gParams.strokeCount, style.strokeCount);
        // Only the field is held to 99999. For a density of 120000 it would show 99999, while
        // gParams and the estimate still use 120000.
        EXPECT_EQ(ControlValue(*mPanel, CoverageWin::kDensityField), density > 99999 ? 99999 : density);
        EXPECT_EQ(ControlValue(*mPanel, CoverageWin::kHorizontalSlider), style.horizontalJitter);
        EXPECT_EQ(ControlValue(*mPanel, CoverageWin::kHorizontalField), style.horizontalJitter);
        EXPECT_EQ(ControlValue(*mPanel, CoverageWin::kVerticalSlider), style.verticalJitter);
        EXPECT_EQ(ControlValue(*mPanel, CoverageWin::kVerticalField), style.verticalJitter);
        EXPECT_EQ(ControlValue(*mPanel, CoverageWin::kLayeringMenu), style.layering);
        EXPECT_EQ(ControlValue(*mPanel, CoverageWin::kMixingMenu), style.paintMixing);
        EXPECT_EQ(Estimate(), std::to_string(Total(density)));
    }
    // Were both densities equal, the second round could pass with density controls that had not
    // been filled again.
    EXPECT_NE(densities[0], densities[1]) << "the two styles differ";
}

}  // namespace
