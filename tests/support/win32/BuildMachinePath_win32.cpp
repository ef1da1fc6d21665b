/*
 * Converts text in two steps, from UTF-8 to UTF-16 and from there to the ANSI code page, and
 * builds Windows paths from Linux ones on top of that.
 */
#include "tests/support/win32/BuildMachinePath.h"

#include <windows.h>

namespace buildpath {

std::string AnsiFromUtf8(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    // This call only measures. With an explicit length no terminating null is counted, so the
    // strings get their exact size.
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (wideLength <= 0)
        return utf8;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], wideLength);
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return utf8;
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, &ansi[0], length, nullptr, nullptr);
    return ansi;
}

std::string WindowsPath(const std::string& utf8Path)
{
    std::string path = AnsiFromUtf8(utf8Path);
    for (char& c : path)
        if (c == '/')
            c = '\\';
    // "/home/a" becomes "Z:\home\a"; a relative path gets no drive.
    if (!path.empty() && path[0] == '\\')
        path = "Z:" + path;
    return path;
}

}  // namespace buildpath
