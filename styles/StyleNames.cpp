#include "styles/StyleNames.h"

#include "styles/PluginPaths.h"

#include <cctype>
#include <cstring>

namespace {

// Names Windows keeps for devices, whatever extension follows them.
const char* const kReservedDevices[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
    "COM7", "COM8", "COM9", "LPT1", "LPT2",   "LPT3",    "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "CON", "con.txt" and "Nul .style" all open the device: the part before the
// first full stop, without trailing blanks, names it.
bool IsReservedDevice(const std::string& name)
{
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (const char* device : kReservedDevices)
        if (EqualsIgnoringCase(base, device))
            return true;
    return false;
}

const char* ProblemText(NameProblem problem)
{
    switch (problem) {
    case NameProblem::None: return "";
    case NameProblem::Empty: return "The name is empty.";
    case NameProblem::Separator: return "A name may not contain \\ or /.";
    case NameProblem::ParentFolder: return "A name may not be \"..\".";
    case NameProblem::Colon: return "A name may not contain a colon.";
    case NameProblem::ReservedDevice: return "Windows reserves this name for a device.";
    case NameProblem::TrailingDotOrBlank: return "A name may not end with a full stop or a blank.";
    case NameProblem::PathTooLong: return "The path of the style file would be longer than 259 characters.";
    }
    return "";
}

}  // namespace

NameProblem CheckFileName(const char* name)
{
    if (!name || !*name)
        return NameProblem::Empty;
    const std::string text = name;
    if (text.find_first_of("\\/") != std::string::npos)
        return NameProblem::Separator;
    if (text == "..")
        return NameProblem::ParentFolder;
    if (text.find(':') != std::string::npos)
        return NameProblem::Colon;
    if (text.back() == '.' || text.back() == ' ')
        return NameProblem::TrailingDotOrBlank;
    if (IsReservedDevice(text))
        return NameProblem::ReservedDevice;
    return NameProblem::None;
}

NameCheck BuildFolderPath(const char* folderName, std::string& path)
{
    NameCheck check;
    check.kind = NameKind::Folder;
    check.problem = CheckFileName(folderName);
    if (!check.Ok())
        return check;
    std::string built = JoinPath(GetPluginFolder(), folderName);
    if (!FitsPathBuffer(built)) {
        check.problem = NameProblem::PathTooLong;
        return check;
    }
    path = built;
    return check;
}

NameCheck BuildStylePaths(const char* folderName, const char* styleName, StylePaths& paths)
{
    std::string folder;
    NameCheck check = BuildFolderPath(folderName, folder);
    if (!check.Ok())
        return check;
    check.kind = NameKind::Style;
    check.problem = CheckFileName(styleName);
    if (!check.Ok())
        return check;
    std::string file = JoinPath(folder, styleName);
    if (!FitsPathBuffer(file)) {
        check.problem = NameProblem::PathTooLong;
        return check;
    }
    paths.folder = folder;
    paths.file = file;
    return check;
}

std::string RefusedNameMessage(const NameCheck& check, const char* folderName, const char* styleName)
{
    std::string text = "The style \"";
    text += styleName ? styleName : "";
    text += "\" cannot be saved in the folder \"";
    text += folderName ? folderName : "";
    text += "\".\n\n";
    if (check.problem != NameProblem::PathTooLong)
        text += check.kind == NameKind::Folder ? "Folder name: " : "Style name: ";
    text += ProblemText(check.problem);
    text += "\n\nPlease choose another name.";
    return text;
}
