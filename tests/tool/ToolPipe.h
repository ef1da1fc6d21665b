// Running the real corvelle binary inside a pipe, as a shell pipeline would
// (`cat photo | corvelle apply - --format png - | ...`), without a shell:
// the bytes given are its standard input, and its standard output and error
// come back through pipes.
#pragma once

#include "ToolRun.h"

#include <string>
#include <sys/types.h>
#include <vector>

// The tool started with pipes on its three standard streams, in `folder`
// (the sandbox's work folder when empty), with the sandbox's environment.
class PipedTool {
public:
    PipedTool(const ToolSandbox& sandbox, const std::vector<std::string>& arguments, const std::string& folder = {});
    ~PipedTool();
    PipedTool(const PipedTool&) = delete;
    PipedTool& operator=(const PipedTool&) = delete;

    pid_t Process() const { return mProcess; }
    // Writes bytes to the tool's standard input, gathering its output
    // meanwhile (a tool that stops reading leaves the rest unwritten).
    void Feed(const std::string& bytes);
    // Closes its standard input, gathers its output to the end and waits
    // for it.
    ToolResult Finish();

private:
    void Gather(bool waitForInput);

    pid_t mProcess = -1;
    int mInput = -1, mOutput = -1, mErrors = -1;
    ToolResult mResult;
};

// Runs the tool in a pipe, feeding it `input`, and waits for it.
ToolResult RunInPipe(const ToolSandbox& sandbox, const std::vector<std::string>& arguments, const std::string& input,
                     const std::string& folder = {});
