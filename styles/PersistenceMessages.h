// The messages of the style and configuration files.
#pragma once

#include <string>

// A message box captioned "Abnormal Result": the library's own reports of a
// style file or folder it could not read.
void ShowAbnormalResult(const char* text);
// A message about a file the plug-in could not write, after a beep and with
// the product name as caption.
void ShowSaveError(const std::string& text);
