// The Angle panel: how the strokes' direction varies over the image, from
// -180 to 180 degrees, with an illustration of arrow heads.
#pragma once

#include "editor/win32/CVOASDialog.h"

class AngleDialog : public CVOASDialog {
public:
    static constexpr int kBackground = picture::kAngleBackground;

    AngleDialog(HINSTANCE instance, HWND owner, WindowManager& manager);

protected:
    std::unique_ptr<CartoonWinX> MakeIllustration(const RECT& rect) override;
};
