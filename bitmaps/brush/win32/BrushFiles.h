// The Win32 half of the brush object: brush files the user picks in the
// open dialog, and a brush saved as a BMP file the user names in the save
// dialog. While either dialog is up the editor's windows take no input:
// `setEditorEnabled` (when given) is called with false before the dialog and
// with true after it.
#pragma once

#include "bitmaps/brush/Brush.h"

#include <windows.h>

#include <functional>
#include <memory>

using EditorSwitch = std::function<void(bool enabled)>;

// A brush file for slot `slot` that the user picks in the open dialog owned
// by `owner`. The brush always comes back; it holds its full picture only
// when a file was chosen, read and accepted (a file read and refused shows
// string 16; a cancelled dialog or an unreadable file shows nothing). With
// FullBitmapAfterLoad::Drop an accepted picture is dropped again, leaving
// the thumbnail.
std::unique_ptr<Brush> ChooseBrushFile(HWND owner, std::int16_t slot, FullBitmapAfterLoad keep,
                                       const EditorSwitch& setEditorEnabled);

// Saves the brush's full picture (reloaded first when it was dropped) as a
// BMP file named in the save dialog owned by `owner`; ".bmp" is added to a
// name without a full stop. False when there is no picture, the dialog was
// cancelled or the file could not be written.
bool SaveBrushFile(Brush& brush, HWND owner, const EditorSwitch& setEditorEnabled);
