/*
 * Writes a file by way of a temporary in the same folder as its target. Create follows the
 * destination's links, checks the file at their end, then opens the temporary; the caller writes
 * to the stream and calls Commit, which forces the data to disk before the temporary takes the
 * target's place. An object destroyed without a successful Commit takes its temporary with it.
 * Messages name the destination as given, while the file work uses the resolved target.
 */
#include "cli/OutputFile.h"

#include "cli/Temporaries.h"
#include "cli/PathNames.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

// Enough of the destination's name to tell whose temporary it is, short
// enough that the temporary's name never passes the file system's limit.
constexpr std::size_t kNameCharsKept = 100;

// As the system follows links (its ELOOP limit).
constexpr int kMostLinksFollowed = 40;

// The permissions a new file gets, or those of the file being replaced.
mode_t PermissionsFor(const std::string& target)
{
    struct stat info {};
    if (stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and put straight back. A mask of 022
    // gives a new file 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Whether the caller may write the existing file by its permissions. Root
// passes every permission check, so for root only the mode bits count.
bool MayWrite(const std::string& target, const struct stat& info)
{
    if (geteuid() == 0)
        return (info.st_mode & 0222) != 0;
    // AT_EACCESS asks for the effective user, as geteuid does above. Only EACCES counts as a
    // refusal here; any other error is left to show when the temporary is made.
    return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES;
}

Status CannotWrite(const std::string& destination, const std::string& why)
{
    return Status::Failed("cannot write " + destination + ": " + why + ".");
}

// CheckOutput for the resolved target.
Status CheckTarget(const std::string& destination, const std::string& target)
{
    struct stat info {};
    if (stat(target.c_str(), &info) != 0)
        return Status::Ok();  // a new file; its folder is tried when it is made
    if (S_ISDIR(info.st_mode))
        return CannotWrite(destination, "it is a folder");
    if (!S_ISREG(info.st_mode))
        return CannotWrite(destination, "it is not a plain file");
    // Mode 0444 is told as read-only; a 0644 file of another user has a write bit, so the system's
    // permission text is given instead.
    if (!MayWrite(target, info))
        return CannotWrite(destination, (info.st_mode & 0222) == 0 ? "it is read-only" : std::strerror(EACCES));
    return Status::Ok();
}

}  // namespace

Status OutputTarget(const std::string& destination, std::string& target)
{
    target = destination;
    // The last of the 41 rounds only finds the end of a chain of 40 links; a chain still going on
    // then is told as a loop.
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return Status::Ok();
        // One byte more than the link's size, so a result that fills the buffer shows that the
        // link may be cut short. Some file systems report size 0, hence PATH_MAX.
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size())
            return CannotWrite(destination, "its symbolic link cannot be read");
        link.resize(static_cast<std::size_t>(length));
        // A relative link counts from the folder of the link itself, not from the working folder.
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    return CannotWrite(destination, std::strerror(ELOOP));
}

Status CheckOutput(const std::string& destination)
{
    std::string target;
    CLI_TRY(OutputTarget(destination, target));
    return CheckTarget(destination, target);
}

OutputFile::OutputFile(std::string destination, std::string target, std::string temporary, std::FILE* stream)
    : mDestination(std::move(destination)), mTarget(std::move(target)), mTemporary(std::move(temporary)),
      mStream(stream), mBuffer(new char[kFileBufferBytes])
{
    // setvbuf has to come before any other operation on the stream.
    std::setvbuf(mStream, mBuffer.get(), _IOFBF, kFileBufferBytes);
}

Status OutputFile::Create(const std::string& destination, std::unique_ptr<OutputFile>& file)
{
    std::string target;
    CLI_TRY(OutputTarget(destination, target));
    CLI_TRY(CheckTarget(destination, target));
    std::string pattern = FolderOf(target) + "/." + NameOf(target).substr(0, kNameCharsKept) + ".corvelle-XXXXXX";
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return CannotWrite(destination, std::strerror(errno));
    AddTemporary(pattern);
    // mkostemp makes the file with mode 0600, which would otherwise stay with the finished file.
    fchmod(descriptor, PermissionsFor(target));
    std::FILE* stream = fdopen(descriptor, "wb");
    if (!stream) {
        close(descriptor);
        RemoveTemporary(pattern);
        return CannotWrite(destination, std::strerror(errno));
    }
    file.reset(new OutputFile(destination, target, pattern, stream));
    return Status::Ok();
}

OutputFile::~OutputFile()
{
    // The stream closes before the members go, as fclose may still flush from mBuffer.
    if (mStream)
        std::fclose(mStream);
    if (!mCommitted)
        RemoveTemporary(mTemporary);
}

// Reads errno, so it has to be called before anything else can change it.
Status OutputFile::WriteError() const
{
    return CannotWrite(mDestination, std::strerror(errno));
}

Status OutputFile::Commit()
{
    const bool flushed = std::fflush(mStream) == 0 && fsync(fileno(mStream)) == 0;
    // Kept because fclose, which runs even after a failed flush, can overwrite errno.
    const int flushError = errno;
    const bool closed = std::fclose(mStream) == 0;
    // The stream is gone even when fclose fails; null keeps the destructor from closing it twice.
    mStream = nullptr;
    if (!flushed || !closed) {
        errno = flushed ? errno : flushError;
        return WriteError();
    }
    if (!CommitTemporary(mTemporary, mTarget))
        return WriteError();
    mCommitted = true;
    return Status::Ok();
}

}  // namespace cli
