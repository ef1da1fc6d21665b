// The tool's commands. Each returns what it came to; main reports it and
// exits with its status.
#pragma once

#include "cli/Options.h"
#include "cli/Status.h"

#include <string>

namespace cli {

Status ApplyCommand(const Options& options);
Status StylesCommand(const Options& options);
Status BrushesCommand(const Options& options);
Status RenderAllCommand(const Options& options);
Status AboutCommand(const Options& options);

// The version line corvelle about, --version and -V print.
std::string VersionLine();

}  // namespace cli
