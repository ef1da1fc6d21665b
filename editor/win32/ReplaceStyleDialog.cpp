/*
 * Keeps its own copy of the style name and formats it into the question when the dialog opens.
 */
#include "editor/win32/ReplaceStyleDialog.h"

#include "editor/win32/DialogText.h"
#include "resources/DialogIds.h"

ReplaceStyleDialog::ReplaceStyleDialog(HINSTANCE instance, const std::string& styleName)
    : ModalDialog(instance, IDD_REPLACE_STYLE), mStyleName(styleName)
{
}

int ReplaceStyleDialog::OnInitDialog()
{
    FormatItemText(GetItem(IDC_REPLACE_STYLE_TEXT), mStyleName);
    return 1;
}
