/*
 * Runs the open and save dialogs for brushes, with the editor's windows switched off by a scope
 * guard while a dialog is up. Opening starts from an empty brush and fills it if a file is chosen;
 * saving lends the brush's full picture to a Dib, reloading it first if it was dropped.
 */
#include "bitmaps/brush/win32/BrushFiles.h"

#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/FileChooser.h"

#include <string>

namespace {

// Switches the editor off for the life of a file dialog.
class EditorOffDuringDialog {
public:
    explicit EditorOffDuringDialog(const EditorSwitch& setEnabled) : mSetEnabled(setEnabled)
    {
        // The switch is optional, and calling an empty std::function would throw.
        if (mSetEnabled)
            mSetEnabled(false);
    }
    ~EditorOffDuringDialog()
    {
        if (mSetEnabled)
            mSetEnabled(true);
    }
    EditorOffDuringDialog(const EditorOffDuringDialog&) = delete;
    EditorOffDuringDialog& operator=(const EditorOffDuringDialog&) = delete;

private:
    const EditorSwitch& mSetEnabled;
};

}  // namespace

std::unique_ptr<Brush> ChooseBrushFile(HWND owner, std::int16_t slot, FullBitmapAfterLoad keep,
                                       const EditorSwitch& setEditorEnabled)
{
    // Without a path nothing is read: a brush file with only a black thumbnail.
    std::unique_ptr<Brush> brush = Brush::FromFile(std::string(), slot, FullBitmapAfterLoad::Keep);
    std::string path;
    bool chosen = false;
    {
        // The inner scope ends the guard before LoadChosenFile runs, so the editor is already back
        // on while the file is read.
        EditorOffDuringDialog off(setEditorEnabled);
        chosen = ChooseBitmapFile(owner, path, FileDialogMode::Open);
    }
    if (chosen && brush->LoadChosenFile(path) && keep == FullBitmapAfterLoad::Drop)
        brush->DropFullBitmap();
    return brush;
}

bool SaveBrushFile(Brush& brush, HWND owner, const EditorSwitch& setEditorEnabled)
{
    if (!brush.HasFullBitmap())
        brush.LoadFullBitmap();
    if (!brush.HasFullBitmap())
        return false;
    // Borrowed leaves the bitmap owned by the brush.
    Dib picture(brush.FullBitmap(), DibOwnership::Borrowed);
    EditorOffDuringDialog off(setEditorEnabled);
    return picture.SaveToFile(owner);
}
