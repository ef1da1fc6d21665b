/*
 * Wraps the modal ChooseColorA call and carries the custom colours over from one accepted call to
 * the next.
 */
#include "editor/win32/ColorChooser.h"

#include <commdlg.h>

namespace {

constexpr int kFirstGray = 15;
constexpr int kGrayStep = 16;

}  // namespace

ColorChooser::ColorChooser() : mColors(GrayRamp())
{
}

ColorChooser::CustomColors ColorChooser::GrayRamp()
{
    CustomColors colors{};
    for (int i = 0; i < kCustomColorCount; ++i) {
        // The last entry gives 15 + 16 * 15 = 255, the most a BYTE holds; a larger step or count
        // would wrap.
        const auto level = static_cast<BYTE>(kFirstGray + kGrayStep * i);
        colors[static_cast<std::size_t>(i)] = RGB(level, level, level);
    }
    return colors;
}

bool ColorChooser::Choose(HWND owner, COLORREF initial, COLORREF& chosen)
{
    // The dialog writes into the colours it is given; only an accepted
    // dialog's colours are kept.
    CustomColors working = mColors;
    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.rgbResult = initial;
    // The dialog expects room for sixteen colours here, so the array must not shrink.
    dialog.lpCustColors = working.data();
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Zero stands for a cancelled and a failed dialog alike; chosen then keeps the caller's value.
    if (!ChooseColorA(&dialog))
        return false;
    mColors = working;
    chosen = dialog.rgbResult;
    return true;
}
