/*
 * Supplies the shared variation panel with the angle's ranges, parameter fields and illustration;
 * the panel's behaviour comes from the base class.
 */
#include "editor/win32/AngleDialog.h"

#include "editor/win32/AngleCartoon.h"
#include "editor/win32/WindowManager.h"
#include "engine/StyleRecord.h"

namespace {

// Ranges and parameter fields are listed in the same order: value 1, value 2, variation. The
// variation is an amount without direction, so its range starts at 0.
const VariationSettings kAngleSettings{
    WindowKind::Angle,
    "Angle",
    AngleDialog::kBackground,
    kMemberAngleMode,
    {{-180, 180}, {-180, 180}, {0, 180}},
    &ParameterBlock::angleMode,
    {&ParameterBlock::angleValue1, &ParameterBlock::angleValue2, &ParameterBlock::angleVariation},
    &ParameterBlock::angleCenterX,
    &ParameterBlock::angleCenterY,
    RepeatedMode::Ignored,
};

}  // namespace

AngleDialog::AngleDialog(HINSTANCE instance, HWND owner, WindowManager& manager)
    : CVOASDialog(instance, owner, manager, kAngleSettings)
{
}

std::unique_ptr<CartoonWinX> AngleDialog::MakeIllustration(const RECT& rect)
{
    return std::make_unique<AngleCartoon>(GetInstance(), GetHandle(), rect, &Manager(), this);
}
