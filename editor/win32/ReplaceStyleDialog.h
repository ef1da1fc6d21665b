// "Replace the existing style 'name'?" (dialog 126): asked by the save
// dialog before a style is saved over one of the same folder and name.
// Replace ends with IDOK, Cancel with IDCANCEL.
#pragma once

#include "ui/win32/ModalDialog.h"

#include <string>

class ReplaceStyleDialog : public ModalDialog {
public:
    ReplaceStyleDialog(HINSTANCE instance, const std::string& styleName);

    int OnInitDialog() override;

private:
    std::string mStyleName;
};
