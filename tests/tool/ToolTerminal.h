// The tool on a pseudo-terminal, for what it shows only to a terminal: the
// progress bar, and through it the phase a run is in.
#pragma once

#include "ToolRun.h"

#include <chrono>
#include <string>
#include <sys/types.h>

class ToolOnTerminal {
public:
    // Starts the tool in the sandbox with standard error on a terminal.
    ToolOnTerminal(const ToolSandbox& sandbox, const std::vector<std::string>& arguments);
    ~ToolOnTerminal();
    ToolOnTerminal(const ToolOnTerminal&) = delete;
    ToolOnTerminal& operator=(const ToolOnTerminal&) = delete;

    pid_t Process() const { return mProcess; }
    // Reads what the tool shows until `text` appears or the time is up; true
    // when it appeared.
    bool WaitFor(const std::string& text, std::chrono::milliseconds limit);
    // All the tool has shown so far.
    const std::string& Shown() const { return mShown; }

private:
    pid_t mProcess = -1;
    int mTerminal = -1;
    std::string mShown;
};

// Waits for the process to exit within `limit`; its exit status, or -1 when
// it did not exit in time (it is then killed) or a signal ended it.
int WaitForExit(pid_t process, std::chrono::milliseconds limit);
