/*
 * Puts the starting name into the edit field and, on OK, tests what was typed. OnOK returns 0 for
 * an empty or refused name, and 1 once CheckFileName has passed it.
 */
#include "editor/win32/NewFolderDialog.h"

#include "editor/win32/DialogText.h"
#include "platform/Platform.h"
#include "resources/DialogIds.h"
#include "styles/StyleNames.h"

NewFolderDialog::NewFolderDialog(HINSTANCE instance, const std::string& initialName)
    : ModalDialog(instance, IDD_NEW_FOLDER), mName(initialName)
{
}

int NewFolderDialog::OnInitDialog()
{
    SetItemText(GetItem(IDC_NEW_FOLDER_NAME), mName);
    SelectAllAndFocus(GetItem(IDC_NEW_FOLDER_NAME));
    return 0;
}

int NewFolderDialog::OnOK()
{
    const std::string typed = ItemText(GetItem(IDC_NEW_FOLDER_NAME));
    if (typed.empty()) {
        platform::Beep();
        return 0;
    }
    NameCheck check;
    check.kind = NameKind::Folder;
    check.problem = CheckFileName(typed.c_str());
    if (!check.Ok()) {
        ShowRefusedName(GetDialogWindow(), RefusedNameMessage(check, typed.c_str(), ""));
        return 0;
    }
    // Stored only after both checks, so a refused attempt leaves the earlier name in place.
    mName = typed;
    return 1;
}
