#include "cli/StandardStreams.h"

#include "cli/CancelSignal.h"
#include "cli/Temporaries.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace cli {
namespace {

constexpr char kStandardStream[] = "-";
constexpr std::size_t kCopyBytes = std::size_t{1} << 20;

// The temporaries in place of the streams. They are set on the main thread
// before any other starts, and only read after.
struct StreamFiles {
    std::string input;   // the copy of standard input, or empty
    std::string output;  // the painting for standard output, or empty
};

StreamFiles& Streams()
{
    static StreamFiles files;
    return files;
}

std::string TemporaryBase()
{
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

// A new registered folder in the temporary base, and `name` in it.
Status MakeTemporaryPath(const std::string& kind, const std::string& name, std::string& path)
{
    std::string pattern = TemporaryBase() + "/corvelle-" + kind + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return Status::Failed("cannot make a temporary folder in " + TemporaryBase() + " for " + kind + ": "
                              + std::strerror(errno) + ".");
    AddTemporary(pattern);
    path = pattern + "/" + name;
    return Status::Ok();
}

// Whether a cancel stops a copy. Reading standard input stops at once; a
// painting being copied to standard output is copied whole, so that a
// cancel never leaves part of a picture there (the copy takes moments, and
// the watchdog still ends a copy that a stalled reader holds up).
enum class Interruptible { Yes, No };

bool Stops(Interruptible interruptible)
{
    return interruptible == Interruptible::Yes && CancelRequested();
}

// Writes all of `bytes` to the descriptor; false with errno set on failure.
bool WriteAll(int descriptor, const char* bytes, std::size_t count, Interruptible interruptible)
{
    while (count > 0) {
        const ssize_t written = write(descriptor, bytes, count);
        if (written < 0 && errno == EINTR && !Stops(interruptible))
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

enum class CopyEnd { Done, ReadFailed, WriteFailed, Cancelled };

// Copies everything `from` gives to `to`.
CopyEnd Copy(int from, int to, Interruptible interruptible)
{
    std::vector<char> buffer(kCopyBytes);
    for (;;) {
        if (Stops(interruptible))
            return CopyEnd::Cancelled;
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return CopyEnd::ReadFailed;
        if (got == 0)
            return CopyEnd::Done;
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got), interruptible))
            return Stops(interruptible) ? CopyEnd::Cancelled : CopyEnd::WriteFailed;
    }
}

// Without --out-dir the second of two files is the output.
bool IsOutputPlace(const Options& options, std::size_t index)
{
    return !options.outDir && options.arguments.size() == 2 && index == 1;
}

Status CheckStreams(const Options& options)
{
    const std::vector<std::string>& files = options.arguments;
    std::size_t inputs = 0;
    for (std::size_t i = 0; i < files.size(); ++i)
        inputs += IsStandardStream(files[i]) && !IsOutputPlace(options, i) ? 1 : 0;
    if (inputs > 1)
        return Status::Misused("standard input (-) can be read once; give - as one input only");
    if (inputs > 0 && isatty(STDIN_FILENO))
        return Status::Failed("standard input is a terminal; pipe an image into corvelle or name an image file.");
    return Status::Ok();
}

}  // namespace

bool IsStandardStream(const std::string& argument)
{
    return argument == kStandardStream;
}

Status UseStandardStreams(Options& options)
{
    std::vector<std::string>& files = options.arguments;
    if (options.saveParams && IsStandardStream(*options.saveParams))
        return Status::Misused("--save-params writes a file; give it a name, not -");
    if (std::find(files.begin(), files.end(), kStandardStream) == files.end())
        return Status::Ok();
    CLI_TRY(CheckStreams(options));
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!IsStandardStream(files[i]) || IsOutputPlace(options, i))
            continue;
        CLI_TRY(MakeTemporaryPath("stdin", "stdin", Streams().input));
        const int descriptor = open(Streams().input.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0)
            return Status::Failed("cannot keep standard input in " + TemporaryBase() + ": " + std::strerror(errno) + ".");
        close(descriptor);
        files[i] = Streams().input;
    }
    if (!IsOutputPlace(options, 1) || !IsStandardStream(files[1]))
        return Status::Ok();
    if (!options.format)
        return Status::Misused("the output - (standard output) needs --format " + FormatNames());
    if (isatty(STDOUT_FILENO))
        return Status::Failed("standard output is a terminal; send the painting to a file or a pipe.");
    CLI_TRY(MakeTemporaryPath("stdout", std::string("stdout.") + ExtensionOf(*options.format), Streams().output));
    files[1] = Streams().output;
    // The format is the output's extension now, as for a named output.
    options.format.reset();
    return Status::Ok();
}

Status ReadStandardInput()
{
    const std::string& path = Streams().input;
    if (path.empty())
        return Status::Ok();
    const int descriptor = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0)
        return Status::Failed("cannot keep standard input in " + TemporaryBase() + ": " + std::strerror(errno) + ".");
    const CopyEnd end = Copy(STDIN_FILENO, descriptor, Interruptible::Yes);
    const int copyError = errno;
    const bool closed = close(descriptor) == 0;
    switch (end) {
    case CopyEnd::Cancelled: return Status::Cancelled();
    case CopyEnd::ReadFailed: return Status::Failed(std::string("cannot read standard input: ") + std::strerror(copyError) + ".");
    case CopyEnd::WriteFailed:
        return Status::Failed("cannot keep standard input in " + TemporaryBase() + ": " + std::strerror(copyError) + ".");
    case CopyEnd::Done: break;
    }
    if (!closed)
        return Status::Failed("cannot keep standard input in " + TemporaryBase() + ": " + std::strerror(errno) + ".");
    return Status::Ok();
}

Status SendStandardOutput()
{
    const std::string& path = Streams().output;
    if (path.empty())
        return Status::Ok();
    if (CancelRequested())
        return Status::Cancelled();
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return Status::Failed(std::string("cannot write standard output: ") + std::strerror(errno) + ".");
    const CopyEnd end = Copy(descriptor, STDOUT_FILENO, Interruptible::No);
    const int copyError = errno;
    close(descriptor);
    switch (end) {
    case CopyEnd::Cancelled: return Status::Cancelled();
    case CopyEnd::ReadFailed:
    case CopyEnd::WriteFailed:
        return Status::Failed(std::string("cannot write standard output: ") + std::strerror(copyError) + ".");
    case CopyEnd::Done: break;
    }
    return Status::Ok();
}

std::string WithStreamNames(std::string message)
{
    for (const auto& [path, name] : {std::pair{Streams().input, "standard input"}, {Streams().output, "standard output"}}) {
        if (path.empty())
            continue;
        for (std::size_t at = message.find(path); at != std::string::npos; at = message.find(path, at))
            message.replace(at, path.size(), name);
    }
    return message;
}

}  // namespace cli
