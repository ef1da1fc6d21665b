// "Save the Current Style" (dialog 120): the user picks a style folder from
// the library's folders (or makes up a new one with "New Folder") and types
// the style's name. Saving over an existing style of that folder and name
// asks first; declining keeps this dialog open with what was typed. Names
// that could not become files below the plug-in folder are refused with a
// message and keep the dialog open.
#pragma once

#include "ui/win32/ModalDialog.h"

#include <string>

class StyleSaveDialog : public ModalDialog {
public:
    StyleSaveDialog(HINSTANCE instance, const std::string& styleName, const std::string& folderName);

    // The name into the edit, the library's folders into the list (the one
    // named selected), the name selected and focused.
    int OnInitDialog() override;
    // Accepts names the plug-in can write, after the replacement was
    // confirmed when the style exists.
    int OnOK() override;
    // "New Folder".
    int OnCommand(LPARAM lParam, int notifyCode, WPARAM wParam) override;

    // The accepted names (after IDOK).
    const std::string& StyleName() const { return mStyleName; }
    const std::string& FolderName() const { return mFolderName; }

private:
    void FillFolderList();
    void SelectFolder(const std::string& name);
    void AskNewFolder();

    std::string mStyleName;
    std::string mFolderName;
};
