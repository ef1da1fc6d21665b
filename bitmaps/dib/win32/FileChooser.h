// The system's open and save dialogs for files, and the pair the brush load
// and save commands use ("Bitmap Files" / "*.bmp", "All Files" / "*.*").
#pragma once

#include <windows.h>

#include <string>

enum class FileDialogMode { Open, Save };

// Room for the chosen path in characters, including the terminating zero.
constexpr std::size_t kChosenPathCapacity = 256;

// Runs the open dialog (the path and the file must exist) or the save dialog
// (asks before overwriting; the path must exist), both Explorer style with
// long names, owned by `owner`, with `filter` (pairs of zero-terminated
// strings ended by an empty one) and no initial directory, title or default
// extension. `path` is emptied first and receives the chosen file. False when
// the user chose nothing.
bool ChooseFile(HWND owner, std::string& path, const char* filter, FileDialogMode mode);

// ChooseFile with the bitmap filter. No extension is added to a typed name.
bool ChooseBitmapFile(HWND owner, std::string& path, FileDialogMode mode);
