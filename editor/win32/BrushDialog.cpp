/*
 * Shows a slot's brush in a modal dialog and turns the button clicked into the dialog's result.
 * The name goes in as the dialog opens, the thumbnail is drawn at each paint, and a click ends the
 * dialog with the button's own id, leaving the loading or saving to the caller.
 */
#include "editor/win32/BrushDialog.h"

#include "bitmaps/dib/win32/DibDrawing.h"
#include "editor/win32/BrushConfirmDialog.h"
#include "editor/win32/DialogText.h"
#include "resources/DialogIds.h"

namespace {

constexpr int kShownThumbnailSide = 32;  // pixels; larger pictures are shrunk to it
constexpr int kOutlineGap = 2;           // pixels between the picture and its outline

}  // namespace

// The thumbnail handle is kept without a copy, so its owner must hold it until Run returns.
BrushDialog::BrushDialog(HINSTANCE instance, const std::string& brushName, DibBlock thumbnail)
    : ModalDialog(instance, IDD_BRUSH), mBrushName(brushName.substr(0, kDialogNameChars)), mThumbnail(thumbnail)
{
}

int BrushDialog::OnInitDialog()
{
    SetItemText(GetItem(IDC_BRUSH_NAME), mBrushName);
    return 1;
}

int BrushDialog::OnPaint()
{
    if (HWND frame = GetItem(IDC_BRUSH_PICTURE)) {
        // The frame paints itself first; the picture goes over it.
        UpdateWindow(frame);
        PaintThumbnail(frame);
    }
    return 0;
}

void BrushDialog::PaintThumbnail(HWND frame)
{
    RECT image{};
    GetClientRect(frame, &image);
    HDC dc = GetDC(frame);
    if (!dc)
        return;
    const DibBounds bounds = GetDibInfo(mThumbnail);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (mThumbnail && width > 0 && height > 0) {
        // One side over the limit is enough to fill the whole square: a 64 x 16 picture becomes 32
        // x 32, so its proportions change. A picture of 20 x 16 keeps its size.
        if (width > kShownThumbnailSide || height > kShownThumbnailSide) {
            image = RECT{0, 0, kShownThumbnailSide, kShownThumbnailSide};
            StretchDib(dc, image, RECT{0, 0, width, height}, mThumbnail, SRCCOPY);
        } else {
            image = RECT{0, 0, width, height};
            DrawDib(dc, 0, 0, 0, 0, mThumbnail, 0, 0, SRCCOPY);
        }
    }
    RECT outline = image;
    // Two pixels on every side: a 32 x 32 picture gets the outline (-2, -2, 34, 34), in the
    // frame's coordinates.
    InflateRect(&outline, kOutlineGap, kOutlineGap);
    FrameRect(dc, &outline, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(frame, dc);
}

int BrushDialog::OnCommand(LPARAM, int notifyCode, WPARAM wParam)
{
    if (notifyCode != BN_CLICKED)
        return 1;
    switch (LOWORD(wParam)) {
    case kBrushDialogLoad:
    case kBrushDialogSave:
        End(LOWORD(wParam));
        break;
    case kBrushDialogLoadDefaults: {
        BrushConfirmDialog confirm(GetInstance());
        confirm.SetOwnerWindow(GetDialogWindow());
        // Any answer but IDOK becomes IDCANCEL, so the caller needs no separate case for a
        // declined confirmation.
        End(confirm.Run(nullptr) == IDOK ? kBrushDialogLoadDefaults : IDCANCEL);
        break;
    }
    default:
        break;
    }
    return 1;
}
