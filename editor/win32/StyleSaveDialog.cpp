/*
 * Lets the user choose a folder and a name and accepts them only after the checks in OnOK. The
 * folder list is filled from the library through the dispatcher before the initial folder is
 * selected, because the selection searches that list. A new folder is asked for in a nested dialog
 * and then selected in the same way. The chosen names reach the members, and so the caller, only
 * on acceptance.
 */
#include "editor/win32/StyleSaveDialog.h"

#include "editor/win32/DialogText.h"
#include "editor/win32/NewFolderDialog.h"
#include "editor/win32/ReplaceStyleDialog.h"
#include "resources/DialogIds.h"
#include "styles/StyleNames.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/containers/LinkedList.h"

StyleSaveDialog::StyleSaveDialog(HINSTANCE instance, const std::string& styleName, const std::string& folderName)
    : ModalDialog(instance, IDD_SAVE_STYLE), mStyleName(styleName), mFolderName(folderName)
{
}

int StyleSaveDialog::OnInitDialog()
{
    HWND nameEdit = GetItem(IDC_SAVE_STYLE_NAME);
    SetItemText(nameEdit, mStyleName);
    FillFolderList();
    SelectFolder(mFolderName);
    SelectAllAndFocus(nameEdit);
    return 0;
}

void StyleSaveDialog::FillFolderList()
{
    HWND list = GetItem(IDC_SAVE_FOLDER_LIST);
    LinkedList names;
    SendCommand(kAppGroup, cGetFolderNames, reinterpret_cast<std::intptr_t>(&names));
    // TakeFront hands over each name, so it is freed here even when there is no list control to
    // add it to.
    while (void* name = names.TakeFront()) {
        if (list)
            SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        LinkedList::FreeText(name);
    }
}

void StyleSaveDialog::SelectFolder(const std::string& name)
{
    HWND list = GetItem(IDC_SAVE_FOLDER_LIST);
    if (!list)
        return;
    // The list's own prefix search decides, as it does for a typed letter.
    const LRESULT found = SendMessageA(list, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(name.c_str()));
    // When nothing matches, the search returns CB_ERR, which is -1, and passing that on clears the
    // selection.
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

int StyleSaveDialog::OnCommand(LPARAM, int notifyCode, WPARAM wParam)
{
    if (LOWORD(wParam) == IDC_SAVE_NEW_FOLDER && notifyCode == BN_CLICKED)
        AskNewFolder();
    return 1;
}

void StyleSaveDialog::AskNewFolder()
{
    HWND list = GetItem(IDC_SAVE_FOLDER_LIST);
    NewFolderDialog dialog(GetInstance(), ItemText(list));
    dialog.SetOwnerWindow(GetDialogWindow());
    if (dialog.Run(nullptr) != IDOK)
        return;
    // The new name is only added to the list here; it must be there before SelectFolder can find
    // it.
    if (list)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(dialog.Name().c_str()));
    SelectFolder(dialog.Name());
}

int StyleSaveDialog::OnOK()
{
    const std::string name = ItemText(GetItem(IDC_SAVE_STYLE_NAME));
    const std::string folder = ItemText(GetItem(IDC_SAVE_FOLDER_LIST));
    StylePaths paths;
    // The names are checked before the library is asked, so a refused name never leads to the
    // replace question.
    const NameCheck check = BuildStylePaths(folder.c_str(), name.c_str(), paths);
    if (!check.Ok()) {
        ShowRefusedName(GetDialogWindow(), RefusedNameMessage(check, folder.c_str(), name.c_str()));
        return 0;
    }
    // A menu id (above 0) when the library holds the style; 0 when not, and
    // kNoHandler without a library.
    const std::intptr_t existing = SendCommand(kAppGroup, cFindStyle, reinterpret_cast<std::intptr_t>(folder.c_str()),
                                               reinterpret_cast<std::intptr_t>(name.c_str()));
    // Testing for above 0 rather than nonzero keeps kNoHandler from being taken for a found style.
    if (existing > 0) {
        ReplaceStyleDialog replace(GetInstance(), name);
        replace.SetOwnerWindow(GetDialogWindow());
        if (replace.Run(nullptr) != IDOK)
            return 0;
    }
    // Set last, so a refused name or a declined replacement leaves the earlier names in place.
    mStyleName = name;
    mFolderName = folder;
    return 1;
}
