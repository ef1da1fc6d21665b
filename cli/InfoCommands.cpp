// corvelle styles and corvelle about.
#include "cli/Commands.h"
#include "cli/StyleSource.h"
#include "platform/Platform.h"

#include <cstdio>

namespace cli {

int StylesCommand(const Options& options)
{
    for (const std::string& name : LibraryStyleNames())
        std::printf("%s\n", name.c_str());
    return kExitOk;
}

int AboutCommand(const Options&)
{
    std::printf("%s\n", platform::LoadResourceString(13).c_str());
    return kExitOk;
}

}  // namespace cli
