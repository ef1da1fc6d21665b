// Running a helper program (a script of tools/) from a test or a benchmark
// without a shell: the arguments reach it as they are, so a checkout or a
// temporary folder whose path holds spaces, quotes or non-ASCII letters
// changes nothing.
#pragma once

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The texts as the null-ended array of pointers that exec takes; they stay
// the texts' own, so `texts` must outlive the array.
inline std::vector<char*> ArgumentPointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs `arguments[0]` (a path, not looked up in PATH) with the arguments
// that follow, standard output to /dev/null when `output` says so, and
// waits for it. Returns its exit status, or -1 when it could not start or a
// signal ended it.
enum class ProgramOutput { Shown, Discarded };

inline int RunProgram(std::vector<std::string> arguments, ProgramOutput output = ProgramOutput::Shown)
{
    if (arguments.empty())
        return -1;
    std::vector<char*> argv = ArgumentPointers(arguments);
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec: the caller
        // may have threads.
        if (output == ProgramOutput::Discarded) {
            const int nowhere = open("/dev/null", O_WRONLY);
            if (nowhere < 0 || dup2(nowhere, STDOUT_FILENO) < 0)
                _exit(126);
            close(nowhere);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Installs the factory styles generated in `styles` into the plug-in folder
// below `windowsDirectory` with tools/install-styles.sh, as a user does.
inline int InstallFactoryStyles(const std::string& sourceDirectory, const std::string& windowsDirectory,
                                const std::string& styles)
{
    return RunProgram({sourceDirectory + "/tools/install-styles.sh", windowsDirectory, styles}, ProgramOutput::Discarded);
}
