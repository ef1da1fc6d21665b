// The picture of the Large Preview window (class "LargePreviewWinCV",
// control id 21099): the painted region at one image pixel per screen pixel,
// centred where the window is larger, or the whole filter area fitted into
// the window; a line of text while there is no picture to show.
#pragma once

#include "editor/win32/PictureWindow.h"

#include <functional>
#include <string>

struct LargePreviewPicture;

// How the picture is shown.
enum class LargePreviewScale { ActualSize, Fitted };

class LargePreviewView : public PictureWindow {
public:
    static constexpr const char* kClassName = "LargePreviewWinCV";
    static constexpr int kControlId = 21099;
    // Around the picture.
    static constexpr COLORREF kSurround = RGB(43, 43, 46);
    static constexpr COLORREF kStatusText = RGB(200, 200, 204);

    using PictureWindow::PictureWindow;

    bool Create() { return PictureWindow::Create(kClassName, kControlId); }

    // What to show (borrowed; null for none) and how; `status` is shown
    // while there is no picture. Repaints.
    void Show(const LargePreviewPicture* picture, LargePreviewScale scale, const std::string& status);
    // A press in the picture.
    void OnPress(std::function<void()> press) { mPress = std::move(press); }

    // Where the picture lies in the window (client pixels), empty without one.
    RECT PictureRect() const;

protected:
    void Paint(HDC dc) override;
    void OnLButtonDown(POINT point) override;

private:
    void PaintStatus(HDC dc, const RECT& client);

    const LargePreviewPicture* mPicture = nullptr;
    LargePreviewScale mScale = LargePreviewScale::ActualSize;
    std::string mStatus;
    std::function<void()> mPress;
};
