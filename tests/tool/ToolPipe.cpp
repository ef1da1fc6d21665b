/*
 * Forks the tool with its standard streams on pipes and works the parent's ends from one thread.
 * Feed alternates between Gather, which drains the output, and a write that cannot block; Finish
 * closes the input, drains what is left and reaps the child. A descriptor of -1 marks a closed
 * stream, and the loops end on it. The text read builds up in mResult from one Gather to the next,
 * so Finish returns the output of the whole run.
 */
#include "ToolPipe.h"

#include "tests/support/RunProgram.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Both ends close on exec, so the tool keeps just the copies dup2 makes. If it inherited in.write,
// it would hold its own input open and wait for an end of file that cannot come.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
};

void Close(int& descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

}  // namespace

PipedTool::PipedTool(const ToolSandbox& sandbox, const std::vector<std::string>& arguments, const std::string& folder)
{
    // A tool that stops reading must not end the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> argv = {CORVELLE_TOOL_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = sandbox.Environment();
    const std::string place = folder.empty() ? sandbox.Path("") : folder;
    Pipe in, out, err;
    mProcess = fork();
    if (mProcess == 0) {
        dup2(in.read, STDIN_FILENO);
        dup2(out.write, STDOUT_FILENO);
        dup2(err.write, STDERR_FILENO);
        if (chdir(place.c_str()) != 0)
            _exit(126);
        execve(CORVELLE_TOOL_PATH, ArgumentPointers(argv).data(), ArgumentPointers(environment).data());
        _exit(127);
    }
    close(in.read);
    close(out.write);
    close(err.write);
    mInput = in.write;
    // A blocking write could wait on a tool that is itself stuck on a full output pipe; this one
    // returns a short count or EAGAIN, and Feed goes back to draining.
    fcntl(mInput, F_SETFL, fcntl(mInput, F_GETFL) | O_NONBLOCK);
    mOutput = out.read;
    mErrors = err.read;
}

PipedTool::~PipedTool()
{
    if (mProcess > 0)
        Finish();
}

void PipedTool::Gather(bool waitForInput)
{
    char buffer[65536];
    int* streams[] = {&mOutput, &mErrors};
    std::string* texts[] = {&mResult.output, &mResult.errors};
    while (mOutput >= 0 || mErrors >= 0) {
        pollfd watched[3] = {{mOutput, POLLIN, 0}, {mErrors, POLLIN, 0}, {waitForInput ? mInput : -1, POLLOUT, 0}};
        // An interrupted poll leaves revents at zero, so the pass reads nothing and polls again.
        if (poll(watched, 3, -1) < 0 && errno != EINTR)
            return;
        for (int i = 0; i < 2; ++i) {
            if (*streams[i] < 0 || watched[i].revents == 0)
                continue;
            const ssize_t got = read(*streams[i], buffer, sizeof buffer);
            if (got > 0)
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                Close(*streams[i]);
        }
        if (waitForInput && watched[2].revents != 0)
            return;
    }
}

void PipedTool::Feed(const std::string& bytes)
{
    std::size_t fed = 0;
    while (mInput >= 0 && fed < bytes.size()) {
        Gather(true);
        // A write may take part of the bytes: of 100000, if 65536 go in, fed becomes 65536 and the
        // next round offers the other 34464.
        const ssize_t written = write(mInput, bytes.data() + fed, bytes.size() - fed);
        if (written > 0)
            fed += static_cast<std::size_t>(written);
        else if (errno != EINTR && errno != EAGAIN)
            Close(mInput);
    }
}

ToolResult PipedTool::Finish()
{
    // The order matters: the tool may need the end of its input before it ends its output, and it
    // cannot exit while it is blocked on an undrained pipe.
    Close(mInput);
    Gather(false);
    int status = 0;
    waitpid(mProcess, &status, 0);
    // Keeps the destructor from waiting for the same child again.
    mProcess = -1;
    mResult.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return mResult;
}

ToolResult RunInPipe(const ToolSandbox& sandbox, const std::vector<std::string>& arguments, const std::string& input,
                     const std::string& folder)
{
    PipedTool tool(sandbox, arguments, folder);
    tool.Feed(input);
    return tool.Finish();
}
