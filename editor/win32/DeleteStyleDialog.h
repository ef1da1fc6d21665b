// "Are you sure you want to delete style 'name' from folder 'folder'?"
// (dialog 121), before the main window deletes the current style. Delete
// Style ends with IDOK, Cancel with IDCANCEL.
#pragma once

#include "ui/win32/ModalDialog.h"

#include <string>

class DeleteStyleDialog : public ModalDialog {
public:
    DeleteStyleDialog(HINSTANCE instance, const std::string& styleName, const std::string& folderName);

    int OnInitDialog() override;

private:
    std::string mStyleName;
    std::string mFolderName;
};
