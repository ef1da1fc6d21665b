// corvelle styles, corvelle brushes and corvelle about.
#include "bitmaps/brush/BuiltInBrushes.h"
#include "cli/CancelSignal.h"
#include "cli/Commands.h"
#include "cli/StyleLibrary.h"
#include "platform/Platform.h"

#include <cstdio>

namespace cli {
namespace {

constexpr int kVersionString = 13;

}  // namespace

// The names go to standard output, one a line, for scripts; which library
// it is and the styles that cannot be used go to standard error.
Status StylesCommand(const Options& options)
{
    if (!options.arguments.empty())
        return Status::Misused("styles takes no files");
    std::unique_ptr<StyleLibrary> library;
    CLI_TRY(StyleLibrary::Open(options.library, library));
    if (CancelRequested())
        return Status::Cancelled();
    Complain("styles of " + library->Description() + ":");
    for (const LibraryStyle& style : library->Styles()) {
        std::printf("%s\n", style.FullName().c_str());
        if (!style.problem.empty())
            Complain("warning: \"" + style.FullName() + "\" cannot be used: " + style.problem + ".");
    }
    std::fflush(stdout);
    return Status::Ok();
}

Status BrushesCommand(const Options& options)
{
    if (!options.arguments.empty())
        return Status::Misused("brushes takes no files");
    for (const BuiltInBrush& brush : kBuiltInBrushes)
        std::printf("%s\n", brush.name);
    return Status::Ok();
}

Status AboutCommand(const Options& options)
{
    if (!options.arguments.empty())
        return Status::Misused("about takes no files");
    std::printf("%s\n", platform::LoadResourceString(kVersionString).c_str());
    return Status::Ok();
}

// "corvelle 2.0 (December 22, 2026)": the "Version ..." line of the about
// text, which is the line scripts want (the about box's text has several).
std::string VersionLine()
{
    const std::string about = platform::LoadResourceString(kVersionString);
    const std::string marker = "Version ";
    const std::size_t start = about.find(marker);
    if (start == std::string::npos)
        return "corvelle " + about.substr(0, about.find('\n'));
    const std::size_t end = about.find('\n', start);
    return "corvelle " + about.substr(start + marker.size(), end == std::string::npos ? end : end - start - marker.size());
}

}  // namespace cli
