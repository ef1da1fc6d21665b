// Paths of the build machine (the checkout, the native build's generated
// files) as the Windows test programs reach them under Wine. The compiler
// wrote them into the program as UTF-8 (CORVELLE_SOURCE_DIR, __FILE__),
// while the programs' "A" functions read the system's ANSI code page: a
// letter beyond ASCII in the checkout's path (an é) must be converted, or
// the file is not found.
#pragma once

#include <string>

namespace buildpath {

// UTF-8 text in the ANSI code page (a character the code page lacks becomes
// '?', which names no file).
std::string AnsiFromUtf8(const std::string& utf8);

// A Linux path (UTF-8, with '/') as a Windows path in the ANSI code page:
// absolute paths on the drive Wine maps to the Linux root (Z:).
std::string WindowsPath(const std::string& utf8Path);

}  // namespace buildpath
