/*
 * Forks the tool onto a pseudo-terminal and collects what it writes there in one growing string.
 * The object closes the terminal when it goes, but the child is the caller's: its process id goes
 * to WaitForExit, which collects the exit status and so must be called once for a process.
 */
#include "ToolTerminal.h"

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ToolOnTerminal::ToolOnTerminal(const ToolSandbox& sandbox, const std::vector<std::string>& arguments)
{
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        // Only standard error stays on the terminal, as when a user pipes
        // the output on.
        sandbox.BecomeTool(arguments, {}, kInheritedStream);
    }
    mProcess = child;
    mTerminal = terminal;
}

ToolOnTerminal::~ToolOnTerminal()
{
    if (mTerminal >= 0)
        close(mTerminal);
}

bool ToolOnTerminal::WaitFor(const std::string& text, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The whole text so far is searched, so a phrase split over two reads is still found, and one
    // shown earlier matches at once.
    while (mShown.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wanted{mTerminal, POLLIN, 0};
        if (poll(&wanted, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(mTerminal, buffer, sizeof buffer);
        // Linux fails the read with EIO once the child's side is closed, so an error ends the wait
        // just as end of file does.
        if (got <= 0)
            return false;
        mShown.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

int WaitForExit(pid_t process, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(process, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(process, SIGKILL);
            waitpid(process, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
