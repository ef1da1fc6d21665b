/*
 * Decides whether a folder name and a style name may become paths, and words the refusal when they
 * may not. Each name is checked alone before it is joined to a path, and the length is checked
 * after joining. The first problem found ends the check, and its kind says which of the two names
 * it concerns.
 */
#include "styles/StyleNames.h"

#include "styles/PluginPaths.h"
#include "platform/PathRules.h"

#include <cstring>

namespace {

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
    // The null test has to come first, since building a std::string from a null pointer is
    // undefined. It also means that the text is not empty when back() is called below.
    if (!name || !*name)
        return NameProblem::Empty;
    const std::string text = name;
    if (text.find_first_of("\\/") != std::string::npos)
        return NameProblem::Separator;
    // This stands before the test for a trailing dot, which ".." would also fail, so that the user
    // gets the more exact reason. A single "." is reported as a trailing dot.
    if (text == "..")
        return NameProblem::ParentFolder;
    if (text.find(':') != std::string::npos)
        return NameProblem::Colon;
    if (text.back() == '.' || text.back() == ' ')
        return NameProblem::TrailingDotOrBlank;
    if (platform::IsReservedDeviceName(text))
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
    // A failure here already carries the kind Folder; the kind changes to Style only once the
    // folder has passed.
    NameCheck check = BuildFolderPath(folderName, folder);
    if (!check.Ok())
        return check;
    check.kind = NameKind::Style;
    check.problem = CheckFileName(styleName);
    if (!check.Ok())
        return check;
    std::string file = JoinPath(folder, styleName);
    // The separator counts too: a folder path of 250 characters leaves room for a name of 8 (250 +
    // 1 + 8 = 259), and one of 9 is refused.
    if (!FitsPathBuffer(file)) {
        check.problem = NameProblem::PathTooLong;
        return check;
    }
    // Both results are assigned last, so a refusal leaves the caller's paths as they were.
    paths.folder = folder;
    paths.file = file;
    return check;
}

std::string RefusedNameMessage(const NameCheck& check, const char* folderName, const char* styleName)
{
    std::string text = "The style \"";
    // A null name is a possible input, because CheckFileName reports it as Empty and the caller
    // then asks for this text.
    text += styleName ? styleName : "";
    text += "\" cannot be saved in the folder \"";
    text += folderName ? folderName : "";
    text += "\".\n\n";
    // The length belongs to the whole path, so neither name is blamed for it.
    if (check.problem != NameProblem::PathTooLong)
        text += check.kind == NameKind::Folder ? "Folder name: " : "Style name: ";
    text += ProblemText(check.problem);
    text += "\n\nPlease choose another name.";
    return text;
}
