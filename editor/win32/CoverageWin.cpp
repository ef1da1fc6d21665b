/*
 * Edits the style's stroke count, displacement, layering and mixing, and keeps gParams in step. A
 * user's change enters through OnControlChanged: the slider and field rows go to mValues, which
 * reports back to ValueChanged, and the two menus are stored in the switch. A style's values come
 * the other way, through StyleModified. The style holds a stroke count while the slider shows a
 * density, so both directions convert with the area of the host's image. The illustration reads
 * gParams, which has to be written before a redraw.
 */
#include "editor/win32/CoverageWin.h"

#include "editor/ImageExtent.h"
#include "editor/win32/CoverageCartoon.h"
#include "editor/win32/WindowManager.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"
#include "host/run/RunState.h"
#include "ui/win32/BitmapPopup.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/ValueSlider.h"

#include <cstdio>

namespace {

constexpr std::int32_t kMaxDensity = 99999;
constexpr std::int32_t kMaxPlacement = 100;
constexpr int kLabelFontSize = 10;

// The engine's layering and mixing count from 1, the style's from 0.
constexpr std::int16_t kBlockIndexBase = 1;

std::int32_t StyleNumber(const StyleRecord& style, int member)
{
    return static_cast<std::int32_t>(GetStyleMember(style, member));
}

// The density, stored as a stroke count; the two placement variations.
std::vector<SliderFieldRow> ValueRows()
{
    // The order has to match the ValueRow enum, whose values index these rows in Attach, Row and
    // Show. The density row names no style member and no gParams field, which leaves its storing
    // to DensityChanged; the other two name both.
    return {
        {CoverageWin::kDensitySlider, CoverageWin::kDensityField, {0, kMaxDensity}, kPanelStoresValue, nullptr},
        {CoverageWin::kHorizontalSlider, CoverageWin::kHorizontalField, {0, kMaxPlacement}, kMemberHorizontalJitter,
         &ParameterBlock::horizontalJitter},
        {CoverageWin::kVerticalSlider, CoverageWin::kVerticalField, {0, kMaxPlacement}, kMemberVerticalJitter,
         &ParameterBlock::verticalJitter},
    };
}

}  // namespace

CoverageWin::CoverageWin(HINSTANCE instance, HWND owner, WindowManager& manager)
    : PanelWindow(instance, owner, manager, WindowKind::Coverage),
      mValues(*this, ValueRows(), [this](int row, std::int32_t value) { ValueChanged(row, value); })
{
}

// The label is a child window and may already have gone with the panel, hence the IsWindow test.
// The body runs before the members are destroyed, so the label's font and brush still exist while
// it is taken down.
CoverageWin::~CoverageWin()
{
    if (mEstimateLabel && IsWindow(mEstimateLabel))
        DestroyWindow(mEstimateLabel);
    mEstimateLabel = nullptr;
}

// A failure of BeginContents is the one reported to the caller. If the illustration can't be
// created, the panel still opens without showing it.
bool CoverageWin::CreateModeless()
{
    if (!BeginContents(kBackground))
        return false;
    CreateControls();
    FinishPlacement();
    mIllustration = std::make_unique<CoverageCartoon>(GetInstance(), GetHandle(), kIllustrationRect, &Manager(), this);
    if (mIllustration->Create())
        mIllustration->ShowNow();
    return true;
}

void CoverageWin::CreateControls()
{
    AddCloseBox();
    const HWND window = GetHandle();
    namespace at = places::coverage;
    ValueSlider* density = AddSlider(ToRECT(at::kDensitySlider), kDensitySlider, ScaledSliderImages(),
                                     ScaledSliderRange(kMaxDensity));
    density->SetTransparentColor(kScaledThumbClear, kThumbPicture);
    const SliderImages placementImages = OrdinarySliderImages(picture::kSliderTrack);
    ValueSlider* horizontal = AddSlider(ToRECT(at::kHorizontalSlider), kHorizontalSlider, placementImages,
                                        OrdinarySliderRange(kMaxPlacement));
    ValueSlider* vertical = AddSlider(ToRECT(at::kVerticalSlider), kVerticalSlider, placementImages,
                                      OrdinarySliderRange(kMaxPlacement));
    // Ties a slider and its number field to one row, so that mValues can treat them as one value.
    // StyleModified depends on the density row being attached here.
    mValues.Attach(kDensityRow, density, AddNumericField(ToRECT(at::kDensityField), mValues.Row(kDensityRow)));
    mValues.Attach(kHorizontalRow, horizontal,
                   AddNumericField(ToRECT(at::kHorizontalField), mValues.Row(kHorizontalRow)));
    mValues.Attach(kVerticalRow, vertical, AddNumericField(ToRECT(at::kVerticalField), mValues.Row(kVerticalRow)));
    auto layering = std::make_unique<BitmapPopup>(window, ToRECT(at::kLayeringMenu), kLayeringMenu);
    for (int item : picture::kLayeringItems)
        layering->AddItem(item, nullptr);
    // AddControl takes over the popup; mpLayering and mpMixing are plain pointers for later use
    // and must not be deleted here.
    mpLayering = AddControl(std::move(layering));
    auto mixing = std::make_unique<BitmapPopup>(window, ToRECT(at::kMixingMenu), kMixingMenu);
    for (int item : picture::kMixingItems)
        mixing->AddItem(item, nullptr);
    mpMixing = AddControl(std::move(mixing));
    CreateEstimateLabel();
}

// The brush is made before the label, because OnCtlColorStatic hands it out as soon as the label
// paints. WM_SETFONT does not copy the font, so mLabelFont has to live as long as the label; if
// the font can't be made, the label keeps the system's default one.
void CoverageWin::CreateEstimateLabel()
{
    mStaticBrush.Reset(CreateSolidBrush(kStaticBackground));
    const RECT& at = kEstimateLabelRect;
    mEstimateLabel = CreateWindowExA(0, "STATIC", "Strokes", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, at.left,
                                     at.top, at.right - at.left, at.bottom - at.top, GetHandle(), nullptr,
                                     GetInstance(), nullptr);
    if (mEstimateLabel && mLabelFont.Create("Arial", kLabelFontSize, kFontRegular))
        SendMessageA(mEstimateLabel, WM_SETFONT, reinterpret_cast<WPARAM>(mLabelFont.Get()), TRUE);
}

// Windows fills the label with the returned brush but does not take ownership of it. The text
// background has the same colour, so the character cells blend into the fill.
LRESULT CoverageWin::OnCtlColorStatic(HDC dc)
{
    SetTextColor(dc, kStaticText);
    SetBkColor(dc, kStaticBackground);
    SetBkMode(dc, OPAQUE);
    return reinterpret_cast<LRESULT>(mStaticBrush.Get());
}

int CoverageWin::OnControlChanged(int controlId, LPARAM value)
{
    PaintingContext& painting = Painting();
    // The rows get the first look; the switch sees what mValues did not claim.
    if (mValues.ControlChanged(controlId, value))
        return 1;
    const auto number = static_cast<std::int32_t>(value);
    switch (controlId) {
    case kCloseBoxId:
        CloseLater();
        break;
    // The style takes the menu's value as it is, gParams one more: choice 0 is stored as 0 in the
    // style and as 1 in gParams.layering. The mixing menu works alike.
    case kLayeringMenu:
        SetStyleField(kMemberLayering, number);
        painting.gParams.layering = static_cast<std::int16_t>(number + kBlockIndexBase);
        break;
    case kMixingMenu:
        SetStyleField(kMemberPaintMixing, number);
        painting.gParams.paintMixing = static_cast<std::int16_t>(number + kBlockIndexBase);
        break;
    default:
        break;
    }
    return 1;
}

void CoverageWin::ValueChanged(int row, std::int32_t value)
{
    if (row == kDensityRow)
        DensityChanged(value);
    else
        RefreshIllustration();
}

// The count, not the density, goes into the style, so the same style gives another density on an
// image of another size. gParams is filled before the redraw, since the illustration takes its
// density from there.
void CoverageWin::DensityChanged(std::int32_t density)
{
    PaintingContext& painting = Painting();
    const std::int32_t count = CountFromDensity(HostImageArea(), density);
    painting.gParams.density = density;
    painting.gParams.strokeCount = count;
    ShowEstimate(density);
    SetStyleField(kMemberStrokeCount, count);
    RefreshIllustration();
}

// Works from the density and the image's two sides, not from the stored count. A 32-bit number
// takes at most 11 characters with its sign, which fits the 16 with the terminator.
void CoverageWin::ShowEstimate(std::int32_t density)
{
    const ImageExtent image = HostImageExtent();
    char text[16];
    std::snprintf(text, sizeof(text), "%ld", static_cast<long>(StrokeTotal(image.width, image.height, density)));
    if (mEstimateLabel)
        SetWindowTextA(mEstimateLabel, text);
}

void CoverageWin::RefreshIllustration()
{
    // Values can change before CreateModeless has made the illustration, as the controls come
    // first.
    if (mIllustration)
        mIllustration->Redraw();
}

void CoverageWin::StyleModified(const StyleRecord& style)
{
    PaintingContext& painting = Painting();
    // CreateControls sets the density slider and both menus, so this test also guards mpLayering
    // and mpMixing, which are used below without a test of their own.
    if (!DensitySlider()) {
        ReportMissingControls("CoverageWin::StyleModified - !mpBrushDensity");
        return;
    }
    const std::int32_t count = StyleNumber(style, kMemberStrokeCount);
    const std::int32_t density = DensityFromCount(HostImageArea(), count);
    // The style's own count is kept, not one recalculated from the density, so showing a style
    // does not alter its count by rounding.
    painting.gParams.strokeCount = count;
    painting.gParams.density = density;
    // A count made on a larger image can ask for more than the slider
    // spans; its thumb stops at the end.
    mValues.Show(kDensityRow, density);
    ShowEstimate(density);
    mValues.ShowStyle(style);
    // Notify::No, because showing a style is not a choice by the user and must not be written back
    // as one.
    mpLayering->SetValue(StyleNumber(style, kMemberLayering), Redraw::Yes, Notify::No);
    mpMixing->SetValue(StyleNumber(style, kMemberPaintMixing), Redraw::Yes, Notify::No);
    RefreshIllustration();
}
