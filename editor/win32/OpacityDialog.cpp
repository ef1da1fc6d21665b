/*
 * Ties the shared variation dialog to the opacity members of ParameterBlock through one constant
 * table, and supplies the cartoon drawn beside the controls.
 */
#include "editor/win32/OpacityDialog.h"

#include "editor/win32/OpacityCartoon.h"
#include "editor/win32/WindowManager.h"
#include "engine/StyleRecord.h"

namespace {

// The entries are pointers to members, so the table says which fields to edit without being bound
// to a particular block.
const VariationSettings kOpacitySettings{
    WindowKind::Opacity,
    "Opacity",
    OpacityDialog::kBackground,
    kMemberOpacityMode,
    {{0, 100}, {0, 100}, {0, 100}},
    &ParameterBlock::opacityMode,
    {&ParameterBlock::opacityValue1, &ParameterBlock::opacityValue2, &ParameterBlock::opacityVariation},
    &ParameterBlock::opacityCenterX,
    &ParameterBlock::opacityCenterY,
    RepeatedMode::Ignored,
};

}  // namespace

OpacityDialog::OpacityDialog(HINSTANCE instance, HWND owner, WindowManager& manager)
    : CVOASDialog(instance, owner, manager, kOpacitySettings)
{
}

std::unique_ptr<CartoonWinX> OpacityDialog::MakeIllustration(const RECT& rect)
{
    return std::make_unique<OpacityCartoon>(GetInstance(), GetHandle(), rect, &Manager(), this);
}
