// The Size panel: how large the strokes are over the image, on the scale of
// 0 to 99999 with the non-linear sliders that give the small sizes most of
// the track, with an illustration of rings as large as the strokes. Unlike
// the other two, choosing the mode already in force sends it again.
#pragma once

#include "editor/win32/CVOASDialog.h"

class SizeDialog : public CVOASDialog {
public:
    static constexpr int kBackground = picture::kSizeBackground;

    SizeDialog(HINSTANCE instance, HWND owner, WindowManager& manager);

protected:
    // Scaled first and second sliders.
    void CreateSliders() override;
    std::unique_ptr<CartoonWinX> MakeIllustration(const RECT& rect) override;
    // The switch brings the other thumb picture: white is its clear colour.
    void AfterSliderSwitch() override;
};
