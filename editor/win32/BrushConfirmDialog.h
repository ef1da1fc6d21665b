// "Are you sure you want to load the default brushes?" (dialog 125), asked
// by the brush dialog before the eight default brushes replace the slots.
// Load ends with IDOK, Cancel with IDCANCEL; nothing else to do.
#pragma once

#include "ui/win32/ModalDialog.h"

class BrushConfirmDialog : public ModalDialog {
public:
    explicit BrushConfirmDialog(HINSTANCE instance);
};
