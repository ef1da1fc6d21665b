// The Opacity panel: how opaque the strokes are over the image, from 0 to
// 100 percent, with an illustration of dabs blended over the picture.
#pragma once

#include "editor/win32/CVOASDialog.h"

class OpacityDialog : public CVOASDialog {
public:
    static constexpr int kBackground = picture::kOpacityBackground;

    OpacityDialog(HINSTANCE instance, HWND owner, WindowManager& manager);

protected:
    std::unique_ptr<CartoonWinX> MakeIllustration(const RECT& rect) override;
};
