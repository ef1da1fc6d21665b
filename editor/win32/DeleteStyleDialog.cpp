/*
 * Fills the two name templates when the dialog opens, from copies taken at construction, so the
 * caller's strings need not outlive the constructor call.
 */
#include "editor/win32/DeleteStyleDialog.h"

#include "editor/win32/DialogText.h"
#include "resources/DialogIds.h"

DeleteStyleDialog::DeleteStyleDialog(HINSTANCE instance, const std::string& styleName,
                                     const std::string& folderName)
    : ModalDialog(instance, IDD_DELETE_STYLE), mStyleName(styleName), mFolderName(folderName)
{
}

int DeleteStyleDialog::OnInitDialog()
{
    FormatItemText(GetItem(IDC_DELETE_STYLE_TEXT), mStyleName);
    FormatItemText(GetItem(IDC_DELETE_FOLDER_TEXT), mFolderName);
    return 1;
}
