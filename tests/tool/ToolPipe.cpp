#include "ToolPipe.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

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

[[noreturn]] void BecomeTool(const ToolSandbox& sandbox, const std::vector<std::string>& arguments,
                             const std::string& folder, const Pipe& in, const Pipe& out, const Pipe& err)
{
    std::vector<std::string> argv = {CORVELLE_TOOL_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = sandbox.Environment();
    dup2(in.read, STDIN_FILENO);
    dup2(out.write, STDOUT_FILENO);
    dup2(err.write, STDERR_FILENO);
    if (chdir((folder.empty() ? sandbox.Path("") : folder).c_str()) != 0)
        _exit(126);
    execve(CORVELLE_TOOL_PATH, Pointers(argv).data(), Pointers(environment).data());
    _exit(127);
}

// Feeds `input` and gathers both outputs until the tool closes them; a tool
// that stops reading early only closes the input pipe.
void Pump(const std::string& input, int in, int out, int err, ToolResult& result)
{
    std::size_t fed = 0;
    if (input.empty()) {
        close(in);
        in = -1;
    }
    char buffer[65536];
    while (out >= 0 || err >= 0) {
        pollfd watched[3] = {{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
        if (poll(watched, 3, -1) < 0 && errno != EINTR)
            return;
        if (in >= 0 && watched[0].revents != 0) {
            const ssize_t written = write(in, input.data() + fed, input.size() - fed);
            if (written > 0)
                fed += static_cast<std::size_t>(written);
            if (written <= 0 || fed == input.size()) {
                close(in);
                in = -1;
            }
        }
        int* streams[] = {&out, &err};
        std::string* texts[] = {&result.output, &result.errors};
        for (int i = 0; i < 2; ++i) {
            if (*streams[i] < 0 || watched[i + 1].revents == 0)
                continue;
            const ssize_t got = read(*streams[i], buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                close(*streams[i]);
                *streams[i] = -1;
            }
        }
    }
    if (in >= 0)
        close(in);
}

}  // namespace

ToolResult RunInPipe(const ToolSandbox& sandbox, const std::vector<std::string>& arguments, const std::string& input,
                     const std::string& folder)
{
    // A tool that stops reading must not end the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const Pipe in, out, err;
    ToolResult result;
    const pid_t child = fork();
    if (child == 0)
        BecomeTool(sandbox, arguments, folder, in, out, err);
    close(in.read);
    close(out.write);
    close(err.write);
    Pump(input, in.write, out.read, err.read, result);
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
