#include "editor/win32/SizeDialog.h"

#include "editor/win32/SizeCartoon.h"
#include "editor/win32/WindowManager.h"
#include "engine/StyleRecord.h"
#include "ui/win32/SwitchableSlider.h"

namespace {

constexpr std::int32_t kMaxSize = 99999;
constexpr int kVariationTrack = 214;
constexpr int kDisabledScaledThumb = 279;
constexpr int kDisabledScaledTrack = 278;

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
    mpValue1 = AddSlider(RECT{6, 94, 180, 111}, kValue1Slider, ScaledSliderImages(),
                         ScaledSliderRange(ranges[0].maximum - ranges[0].minimum));
    mpValue1->SetTransparentColor(kScaledThumbClear, kThumbPicture);
    mpValue2 = AddSwitchableSlider(RECT{6, 132, 180, 149}, kValue2Slider, ScaledSliderImages(), kDisabledScaledThumb,
                                   kDisabledScaledTrack, ScaledSliderRange(ranges[1].maximum - ranges[1].minimum),
                                   SliderLook::Enabled);
    mpValue2->SetTransparentColor(kScaledThumbClear, kThumbPicture);
    mpValue3 = AddSlider(RECT{6, 170, 180, 183}, kVariationSlider, OrdinarySliderImages(kVariationTrack),
                         OrdinarySliderRange(ranges[2].maximum - ranges[2].minimum));
}

void SizeDialog::AfterSliderSwitch()
{
    mpValue2->SetTransparentColor(kScaledThumbClear, kThumbPicture);
}

std::unique_ptr<CartoonWinX> SizeDialog::MakeIllustration(const RECT& rect)
{
    return std::make_unique<SizeCartoon>(GetInstance(), GetHandle(), rect, &Manager(), this);
}
