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

}  // namespace

CoverageWin::CoverageWin(HINSTANCE instance, HWND owner, WindowManager& manager)
    : PanelWindow(instance, owner, manager, WindowKind::Coverage)
{
}

CoverageWin::~CoverageWin()
{
    if (mEstimateLabel && IsWindow(mEstimateLabel))
        DestroyWindow(mEstimateLabel);
    mEstimateLabel = nullptr;
}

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
    mpBrushDensity = AddSlider(ToRECT(at::kDensitySlider), kDensitySlider, ScaledSliderImages(),
                               ScaledSliderRange(kMaxDensity));
    mpBrushDensity->SetTransparentColor(kScaledThumbClear, kThumbPicture);
    mpHorizontalPlacement = AddSlider(ToRECT(at::kHorizontalSlider), kHorizontalSlider,
                                      OrdinarySliderImages(picture::kSliderTrack), OrdinarySliderRange(kMaxPlacement));
    mpVerticalPlacement = AddSlider(ToRECT(at::kVerticalSlider), kVerticalSlider,
                                    OrdinarySliderImages(picture::kSliderTrack), OrdinarySliderRange(kMaxPlacement));
    mpDensityField = AddNumericField(ToRECT(at::kDensityField), kDensityField, 0, kMaxDensity);
    mpHorizontalField = AddNumericField(ToRECT(at::kHorizontalField), kHorizontalField, 0, kMaxPlacement);
    mpVerticalField = AddNumericField(ToRECT(at::kVerticalField), kVerticalField, 0, kMaxPlacement);
    auto layering = std::make_unique<BitmapPopup>(window, ToRECT(at::kLayeringMenu), kLayeringMenu);
    for (int item : picture::kLayeringItems)
        layering->AddItem(item, nullptr);
    mpLayering = AddControl(std::move(layering));
    auto mixing = std::make_unique<BitmapPopup>(window, ToRECT(at::kMixingMenu), kMixingMenu);
    for (int item : picture::kMixingItems)
        mixing->AddItem(item, nullptr);
    mpMixing = AddControl(std::move(mixing));
    CreateEstimateLabel();
}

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

LRESULT CoverageWin::OnCtlColorStatic(HDC dc)
{
    SetTextColor(dc, kStaticText);
    SetBkColor(dc, kStaticBackground);
    SetBkMode(dc, OPAQUE);
    return reinterpret_cast<LRESULT>(mStaticBrush.Get());
}

int CoverageWin::OnControlChanged(int controlId, LPARAM value)
{
    const auto number = static_cast<std::int32_t>(value);
    switch (controlId) {
    case kCloseBoxId:
        CloseLater();
        break;
    case kDensitySlider:
        mpDensityField->SetValue(number, Redraw::Yes, Notify::No);
        DensityChanged(number);
        break;
    case kDensityField: {
        const auto density = static_cast<std::int32_t>(mpDensityField->GetValue());
        mpBrushDensity->SetValue(density, Redraw::Yes, Notify::No);
        DensityChanged(density);
        break;
    }
    case kHorizontalSlider:
        mpHorizontalField->SetValue(number, Redraw::Yes, Notify::No);
        SetStyleField(kMemberHorizontalJitter, number);
        gParams.horizontalJitter = number;
        RefreshIllustration();
        break;
    case kHorizontalField: {
        const auto jitter = static_cast<std::int32_t>(mpHorizontalField->GetValue());
        SetStyleField(kMemberHorizontalJitter, jitter);
        mpHorizontalPlacement->SetValue(jitter, Redraw::Yes, Notify::No);
        gParams.horizontalJitter = jitter;
        RefreshIllustration();
        break;
    }
    case kVerticalSlider:
        mpVerticalField->SetValue(number, Redraw::Yes, Notify::No);
        SetStyleField(kMemberVerticalJitter, number);
        gParams.verticalJitter = number;
        RefreshIllustration();
        break;
    case kVerticalField: {
        const auto jitter = static_cast<std::int32_t>(mpVerticalField->GetValue());
        SetStyleField(kMemberVerticalJitter, jitter);
        mpVerticalPlacement->SetValue(jitter, Redraw::Yes, Notify::No);
        gParams.verticalJitter = jitter;
        RefreshIllustration();
        break;
    }
    case kLayeringMenu:
        SetStyleField(kMemberLayering, number);
        gParams.layering = static_cast<std::int16_t>(number + kBlockIndexBase);
        break;
    case kMixingMenu:
        SetStyleField(kMemberPaintMixing, number);
        gParams.paintMixing = static_cast<std::int16_t>(number + kBlockIndexBase);
        break;
    default:
        break;
    }
    return 1;
}

void CoverageWin::DensityChanged(std::int32_t density)
{
    const std::int32_t count = CountFromDensity(HostImageArea(), density);
    gParams.density = density;
    gParams.strokeCount = count;
    ShowEstimate(density);
    SetStyleField(kMemberStrokeCount, count);
    RefreshIllustration();
}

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
    if (mIllustration)
        mIllustration->Redraw();
}

void CoverageWin::StyleModified(const StyleRecord& style)
{
    if (!mpBrushDensity) {
        ReportMissingControls("CoverageWin::StyleModified - !mpBrushDensity");
        return;
    }
    const std::int32_t count = StyleNumber(style, kMemberStrokeCount);
    const std::int32_t density = DensityFromCount(HostImageArea(), count);
    gParams.strokeCount = count;
    gParams.density = density;
    // A count made on a larger image can ask for more than the slider
    // spans; its thumb stops at the end.
    mpBrushDensity->SetValue(SliderPosition(density, kMaxDensity), Redraw::Yes, Notify::No);
    mpDensityField->SetValue(density, Redraw::Yes, Notify::No);
    ShowEstimate(density);
    const std::int32_t horizontal = StyleNumber(style, kMemberHorizontalJitter);
    const std::int32_t vertical = StyleNumber(style, kMemberVerticalJitter);
    mpHorizontalPlacement->SetValue(SliderPosition(horizontal, kMaxPlacement), Redraw::Yes, Notify::No);
    mpHorizontalField->SetValue(horizontal, Redraw::Yes, Notify::No);
    mpVerticalPlacement->SetValue(SliderPosition(vertical, kMaxPlacement), Redraw::Yes, Notify::No);
    mpVerticalField->SetValue(vertical, Redraw::Yes, Notify::No);
    mpLayering->SetValue(StyleNumber(style, kMemberLayering), Redraw::Yes, Notify::No);
    mpMixing->SetValue(StyleNumber(style, kMemberPaintMixing), Redraw::Yes, Notify::No);
    RefreshIllustration();
}
