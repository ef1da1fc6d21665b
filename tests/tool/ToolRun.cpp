#include "ToolRun.h"

#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

const std::string kSamplePhoto = std::string(CORVELLE_SOURCE_DIR) + "/samples/chelsea.png";
const std::string kInheritedStream = "-";
const std::string kSmallPicture = std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/tool/picture-64x48.bmp";

namespace {

void Redirect(const std::string& path, int target)
{
    // The null device is opened for both reading and writing, so an empty path serves standard
    // input as well as the output streams.
    const int descriptor = path.empty() ? open("/dev/null", O_RDWR) : open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(descriptor, target);
    close(descriptor);
}

// The folder every sandbox is made in: below TMPDIR, a long name with
// spaces, an apostrophe and letters beyond ASCII, as a user's checkout or
// home folder may have. A test that hands the tool an absolute path where a
// short one is needed (a brush path in a parameter block), or a program that
// runs a path through a shell unquoted, fails here rather than on a user's
// machine. With the folder made by mkdtemp below it, a sandbox's root is
// well over 100 characters.
std::string SandboxParent()
{
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = temporary != nullptr && *temporary != '\0' ? temporary : "/tmp";
    return base + "/corvelle tool tests \u00e9 \u2013 a folder as long as a user's checkout"
                  "/with spaces, an apostrophe and \u00e9 in every part of its path";
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty list and no exception.
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> ToolResult::ErrorLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(errors);
    // A last line without a newline still counts, and empty text gives no lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

ToolSandbox::ToolSandbox()
{
    // Another test program may remove the shared parent when it leaves it
    // empty, between our making it and our folder in it: then try again.
    const std::string pattern = SandboxParent() + "/XXXXXX";
    for (int attempt = 0; attempt < 10 && mRoot.empty(); ++attempt) {
        std::error_code ignored;
        fs::create_directories(SandboxParent(), ignored);
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()) != nullptr)
            mRoot = name.data();
    }
    if (mRoot.empty())
        throw std::runtime_error("cannot make a sandbox below " + SandboxParent());
    for (const char* folder : {"work", "data", "home", "tmp", "run"})
        fs::create_directories(mRoot + "/" + folder);
}

ToolSandbox::~ToolSandbox()
{
    std::error_code ignored;
    fs::remove_all(mRoot, ignored);
    // The shared parents go when no other sandbox is in them (removing a
    // folder that is not empty fails and changes nothing).
    fs::remove(SandboxParent(), ignored);
    fs::remove(fs::path(SandboxParent()).parent_path(), ignored);
}

std::string ToolSandbox::Root() const
{
    return mRoot;
}

std::string ToolSandbox::CopyIn(const std::string& source, const std::string& name) const
{
    const std::string copy = name.empty() ? fs::path(source).filename().string() : name;
    fs::copy_file(source, Path(copy), fs::copy_options::overwrite_existing);
    return copy;
}

std::string ToolSandbox::Path(const std::string& name) const
{
    return mRoot + "/work/" + name;
}

std::vector<std::string> ToolSandbox::Files() const
{
    return Names(mRoot + "/work");
}

std::vector<std::string> ToolSandbox::TemporaryFiles() const
{
    return Names(mRoot + "/tmp");
}

std::vector<std::string> ToolSandbox::Environment() const
{
    // This is the complete environment, so no variable of the test process reaches the tool.
    std::vector<std::string> environment = {"XDG_DATA_HOME=" + mRoot + "/data", "HOME=" + mRoot + "/home",
                                            "TMPDIR=" + mRoot + "/tmp", "PATH=/usr/bin:/bin", "LANG=C"};
    return environment;
}

void ToolSandbox::BecomeTool(const std::vector<std::string>& arguments, const std::string& output,
                             const std::string& errors) const
{
    BecomeProgram(CORVELLE_TOOL_PATH, arguments, output, errors);
}

void ToolSandbox::BecomeProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& output, const std::string& errors) const
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = Environment();
    Redirect({}, STDIN_FILENO);
    if (output != kInheritedStream)
        Redirect(output, STDOUT_FILENO);
    if (errors != kInheritedStream)
        Redirect(errors, STDERR_FILENO);
    if (chdir((mRoot + "/work").c_str()) != 0)
        _exit(126);
    execve(program.c_str(), ArgumentPointers(argv).data(), ArgumentPointers(environment).data());
    _exit(127);
}

pid_t ToolSandbox::Launch(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& output, const std::string& errors) const
{
    const pid_t child = fork();
    if (child == 0)
        BecomeProgram(program, arguments, output, errors);
    return child;
}

pid_t ToolSandbox::Start(const std::vector<std::string>& arguments, const std::string& errors) const
{
    return Launch(CORVELLE_TOOL_PATH, arguments, {}, errors);
}

ToolResult ToolSandbox::Wait(pid_t child) const
{
    int status = 0;
    waitpid(child, &status, 0);
    ToolResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = ReadFile(mRoot + "/run/output.txt");
    result.errors = ReadFile(mRoot + "/run/errors.txt");
    return result;
}

ToolResult ToolSandbox::Run(const std::vector<std::string>& arguments) const
{
    return Wait(Launch(CORVELLE_TOOL_PATH, arguments, mRoot + "/run/output.txt", mRoot + "/run/errors.txt"));
}

ToolResult ToolSandbox::RunCommand(const std::string& program, const std::vector<std::string>& arguments) const
{
    return Wait(Launch(program, arguments, mRoot + "/run/output.txt", mRoot + "/run/errors.txt"));
}

std::string ToolSandbox::InstallLibrary(const std::string& below) const
{
    const std::string folder = mRoot + "/" + below;
    EXPECT_EQ(InstallFactoryStyles(CORVELLE_SOURCE_DIR, folder, std::string(CORVELLE_GEN_DIR) + "/styles"), 0) << folder;
    return folder;
}

std::size_t FactoryStyleCount()
{
    std::size_t count = 0;
    // Styles lie one level down: folders of 3 and 4 entries count as 7.
    for (const fs::directory_entry& folder : fs::directory_iterator(std::string(CORVELLE_GEN_DIR) + "/styles"))
        count += static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.path()), {}));
    return count;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty; Exists tells the two apart.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return lstat(path.c_str(), &info) == 0;
}
