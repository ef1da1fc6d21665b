/*
 * Runs the save and delete dialogs and, only when one ends with IDOK, sends the library commands
 * that carry out the choice.
 */
#include "editor/win32/StyleDialogCommands.h"

#include "editor/win32/DeleteStyleDialog.h"
#include "editor/win32/StyleSaveDialog.h"
#include "engine/StyleRecord.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

namespace {

constexpr std::intptr_t kReplaceExisting = 1;

}  // namespace

bool SaveStyleThroughDialog(HINSTANCE instance, WindowEnabler* windows, const std::string& styleName,
                            const std::string& folderName)
{
    StyleSaveDialog dialog(instance, styleName, folderName);
    if (dialog.Run(windows) != IDOK)
        return false;
    // Name and folder must be set before cAddStyle, which is sent without them. The pointers refer
    // to strings held by the dialog, which lives until this function returns.
    SendCommand(kAppGroup, cSetStyleField, kMemberStyleName,
                reinterpret_cast<std::intptr_t>(dialog.StyleName().c_str()));
    SendCommand(kAppGroup, cSetStyleField, kMemberFolderName,
                reinterpret_cast<std::intptr_t>(dialog.FolderName().c_str()));
    SendCommand(kAppGroup, cAddStyle, kReplaceExisting);
    return true;
}

bool DeleteStyleThroughDialog(HINSTANCE instance, WindowEnabler* windows, const std::string& styleName,
                              const std::string& folderName)
{
    DeleteStyleDialog dialog(instance, styleName, folderName);
    if (dialog.Run(windows) != IDOK)
        return false;
    // The command carries no names; the ones passed in go only to the dialog.
    SendCommand(kAppGroup, cDeleteStyle);
    return true;
}
