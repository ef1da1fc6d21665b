// Running the real corvelle binary as a user does, each test in a sandbox of
// its own: a fresh folder that is the tool's data home (so no library is
// installed unless the test installs one) and its TMPDIR, removed when the
// test ends. Sandboxes sit at a long path with spaces, an apostrophe and
// non-ASCII letters in it; the tool runs in the sandbox's work folder, so a
// test names its files there by short relative names (CopyIn brings a
// fixture in).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ToolResult {
    int status = -1;     // the exit status, or -1 when a signal ended the tool
    std::string output;  // standard output
    std::string errors;  // standard error
    // The lines of standard error.
    std::vector<std::string> ErrorLines() const;
};

class ToolSandbox {
public:
    ToolSandbox();
    ~ToolSandbox();
    ToolSandbox(const ToolSandbox&) = delete;
    ToolSandbox& operator=(const ToolSandbox&) = delete;

    // A path inside the sandbox's work folder.
    std::string Path(const std::string& name) const;
    // The sandbox's own folder (its work folder is Root() + "/work").
    std::string Root() const;
    // Copies a file (a fixture of the source tree) into the work folder,
    // under `name` or its own name, and returns the name: what the tool,
    // which runs in the work folder, takes as a short relative path. For
    // whatever must fit a parameter block's 63 characters, such as a brush.
    std::string CopyIn(const std::string& source, const std::string& name = {}) const;
    // The names in the work folder (hidden ones included), sorted.
    std::vector<std::string> Files() const;
    // The entries the tool left in its TMPDIR.
    std::vector<std::string> TemporaryFiles() const;

    // Runs the tool and waits for it.
    ToolResult Run(const std::vector<std::string>& arguments) const;
    // Runs another program (a path, such as /bin/sh) as the tool runs: in
    // the work folder, in the sandbox's environment, without a shell of its
    // own, and waits for it.
    ToolResult RunCommand(const std::string& program, const std::vector<std::string>& arguments) const;
    // Starts the tool with standard input closed and standard error to
    // `errors` (when not empty) and returns its process id.
    pid_t Start(const std::vector<std::string>& arguments, const std::string& errors = {}) const;
    // In a child process: becomes the tool, with standard input closed and
    // standard output and error to the files given (an empty name for none,
    // kInheritedStream to keep them as they are).
    [[noreturn]] void BecomeTool(const std::vector<std::string>& arguments, const std::string& output,
                                 const std::string& errors) const;
    // Installs the factory styles as the tool's installed library; returns
    // the folder that holds it (what --library takes).
    std::string InstallLibrary(const std::string& below = "data/corvelle") const;
    // The environment the tool runs in, as NAME=value.
    std::vector<std::string> Environment() const;

private:
    pid_t Launch(const std::string& program, const std::vector<std::string>& arguments, const std::string& output,
                 const std::string& errors) const;
    [[noreturn]] void BecomeProgram(const std::string& program, const std::vector<std::string>& arguments,
                                    const std::string& output, const std::string& errors) const;
    ToolResult Wait(pid_t child) const;

    std::string mRoot;
};

// How many factory styles the build generated.
std::size_t FactoryStyleCount();

// Whole files as bytes.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);

extern const std::string kInheritedStream;

// The sample photograph the tool is tried on, and a small picture.
extern const std::string kSamplePhoto;
extern const std::string kSmallPicture;
