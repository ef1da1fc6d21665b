/*
 * Supplies the shared variation dialog with the settings, sliders and illustration for stroke
 * size. The base gets the settings table in its constructor, and CreateSliders reads the ranges
 * back through Settings(), so limits are changed in the table alone.
 */
#include "editor/win32/SizeDialog.h"

#include "editor/win32/SizeCartoon.h"
#include "editor/win32/WindowManager.h"
#include "engine/StyleRecord.h"
#include "ui/win32/SwitchableSlider.h"

namespace {

constexpr std::int32_t kMaxSize = 99999;

// The three ranges belong, in order, to the three parameter members listed below them: two sizes
// and a variation of 0 to 100.
const VariationSettings kSizeSettings{
    WindowKind::Size,
    "Size",
    SizeDialog::kBackground,
    kMemberSizeMode,
    {{0, kMaxSize}, {0, kMaxSize}, {0, 100}},
    &ParameterBlock::sizeMode,
    {&ParameterBlock::sizeValue1, &ParameterBlock::sizeValue2, &ParameterBlock::sizeVariation},
    &ParameterBlock::sizeCenterX,
    &ParameterBlock::sizeCenterY,
    RepeatedMode::Sent,
};

}  // namespace

SizeDialog::SizeDialog(HINSTANCE instance, HWND owner, WindowManager& manager)
    : CVOASDialog(instance, owner, manager, kSizeSettings)
{
}

void SizeDialog::CreateSliders()
{
    const ValueRange* ranges = Settings().ranges;
    namespace at = places::variation;
    // A slider gets the span of its range, not its limits, because its positions start at 0.
    mpValue1 = AddSlider(ToRECT(at::kScaledValueSliders[0]), kValue1Slider, ScaledSliderImages(),
                         ScaledSliderRange(ranges[0].maximum - ranges[0].minimum));
    mpValue1->SetTransparentColor(kScaledThumbClear, kThumbPicture);
    mpValue2 = AddSwitchableSlider(ToRECT(at::kScaledValueSliders[1]), kValue2Slider, ScaledSliderImages(),
                                   picture::kScaledSliderThumbDisabled, picture::kScaledSliderTrackDisabled,
                                   ScaledSliderRange(ranges[1].maximum - ranges[1].minimum), SliderLook::Enabled);
    mpValue2->SetTransparentColor(kScaledThumbClear, kThumbPicture);
    mpValue3 = AddSlider(ToRECT(at::kValueSliders[2]), kVariationSlider, OrdinarySliderImages(picture::kSliderTrack),
                         OrdinarySliderRange(ranges[2].maximum - ranges[2].minimum));
}

void SizeDialog::AfterSliderSwitch()
{
    // The clear colour set in CreateSliders must be set again here, after the second slider has
    // changed its pictures.
    mpValue2->SetTransparentColor(kScaledThumbClear, kThumbPicture);
}

std::unique_ptr<CartoonWinX> SizeDialog::MakeIllustration(const RECT& rect)
{
    return std::make_unique<SizeCartoon>(GetInstance(), GetHandle(), rect, &Manager(), this);
}
