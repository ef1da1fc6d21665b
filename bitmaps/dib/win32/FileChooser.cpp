#include "bitmaps/dib/win32/FileChooser.h"

#include <commdlg.h>

namespace {

// The dialog flags: Explorer style and long names always; opening needs an
// existing path and file, saving an existing path and asks before replacing.
constexpr DWORD kOpenFlags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
static_assert(kOpenFlags == 0x281800 && kSaveFlags == 0x280802, "dialog flags");

constexpr char kBitmapFilter[] = "Bitmap Files\0*.bmp\0All Files\0*.*\0";

}  // namespace

bool ChooseFile(HWND owner, std::string& path, const char* filter, FileDialogMode mode)
{
    path.clear();
    char buffer[kChosenPathCapacity] = {};
    OPENFILENAMEA request{};
    // The structure without its later extension fields.
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.lpstrFile = buffer;
    request.nMaxFile = kChosenPathCapacity - 1;
    request.Flags = mode == FileDialogMode::Open ? kOpenFlags : kSaveFlags;
    BOOL chosen = mode == FileDialogMode::Open ? GetOpenFileNameA(&request) : GetSaveFileNameA(&request);
    if (!chosen)
        return false;
    buffer[kChosenPathCapacity - 1] = '\0';
    path = buffer;
    return true;
}

bool ChooseBitmapFile(HWND owner, std::string& path, FileDialogMode mode)
{
    return ChooseFile(owner, path, kBitmapFilter, mode);
}
