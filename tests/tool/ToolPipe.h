// Running the real corvelle binary inside a pipe, as a shell pipeline would
// (`cat photo | corvelle apply - --format png - | ...`), without a shell:
// the bytes given are its standard input, and its standard output and error
// come back through pipes.
#pragma once

#include "ToolRun.h"

#include <string>
#include <vector>

// Runs the tool with the sandbox's environment in `folder` (the sandbox's
// work folder when empty), feeding it `input` and closing its standard
// input after, and waits for it.
ToolResult RunInPipe(const ToolSandbox& sandbox, const std::vector<std::string>& arguments, const std::string& input,
                     const std::string& folder = {});
