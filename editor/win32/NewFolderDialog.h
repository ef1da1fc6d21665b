// "Name of New Folder" (dialog 123), opened from the save dialog: the user
// types the name of a style folder that does not exist yet. An empty name
// beeps and keeps the dialog open; a name that could not become a directory
// below the plug-in folder is refused with a message and keeps it open too.
#pragma once

#include "ui/win32/ModalDialog.h"

#include <string>

class NewFolderDialog : public ModalDialog {
public:
    NewFolderDialog(HINSTANCE instance, const std::string& initialName);

    int OnInitDialog() override;
    int OnOK() override;

    // The accepted name (after IDOK).
    const std::string& Name() const { return mName; }

private:
    std::string mName;
};
