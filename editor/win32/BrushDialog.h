// "Load/Save a Brush as a BMP File" (dialog 124), opened by Alt+click on a
// brush slot: it shows the slot's brush name and thumbnail and ends with the
// button the user chose. "Load Default Brushes..." asks for confirmation
// first; declining it ends the dialog as Cancel does.
#pragma once

#include "bitmaps/dib/DibUtilities.h"
#include "ui/win32/ModalDialog.h"

#include <string>

// What the brush dialog ended with (IDCANCEL otherwise).
enum BrushDialogResult : int {
    kBrushDialogSave = 1005,
    kBrushDialogLoad = 1006,
    kBrushDialogLoadDefaults = 1007,
};

class BrushDialog : public ModalDialog {
public:
    // `thumbnail` is borrowed and may be null (an empty slot).
    BrushDialog(HINSTANCE instance, const std::string& brushName, DibBlock thumbnail);

    int OnInitDialog() override;
    // The thumbnail in its picture frame, outlined.
    int OnPaint() override;
    int OnCommand(LPARAM lParam, int notifyCode, WPARAM wParam) override;

private:
    void PaintThumbnail(HWND frame);

    std::string mBrushName;
    DibBlock mThumbnail;
};
