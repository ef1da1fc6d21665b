/*
 * Writes a file under a temporary name and renames it into place when it is complete. Create makes
 * and registers the temporary, the caller writes to Stream, and Commit flushes, closes and
 * renames. Commit may be called once, and the stream is gone afterwards even if it fails. The
 * destructor closes what is still open and removes a temporary that was not committed, so an early
 * return needs no cleanup.
 */
#include "cli/OutputFile.h"

#include "cli/Temporaries.h"
#include "cli/PathNames.h"

#include <cerrno>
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

// The permissions a new file gets, or those of the file being replaced.
mode_t PermissionsFor(const std::string& destination)
{
    struct stat info {};
    if (stat(destination.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(std::string destination, std::string temporary, std::FILE* stream)
    : mDestination(std::move(destination)), mTemporary(std::move(temporary)), mStream(stream),
      mBuffer(new char[kFileBufferBytes])
{
    std::setvbuf(mStream, mBuffer.get(), _IOFBF, kFileBufferBytes);
}

Status OutputFile::Create(const std::string& destination, std::unique_ptr<OutputFile>& file)
{
    struct stat info {};
    if (stat(destination.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Status::Failed("cannot write " + destination + ": it is a folder.");
    // Being in the destination's own folder keeps the rename within one file system.
    std::string pattern =
        FolderOf(destination) + "/." + NameOf(destination).substr(0, kNameCharsKept) + ".corvelle-XXXXXX";
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        return Status::Failed("cannot write " + destination + ": " + std::strerror(errno) + ".");
    AddTemporary(pattern);
    // mkostemp creates the file readable and writable by its owner alone.
    fchmod(descriptor, PermissionsFor(destination));
    std::FILE* stream = fdopen(descriptor, "wb");
    if (!stream) {
        close(descriptor);
        RemoveTemporary(pattern);
        return Status::Failed("cannot write " + destination + ": " + std::strerror(errno) + ".");
    }
    file.reset(new OutputFile(destination, pattern, stream));
    return Status::Ok();
}

OutputFile::~OutputFile()
{
    if (mStream)
        std::fclose(mStream);
    if (!mCommitted)
        RemoveTemporary(mTemporary);
}

Status OutputFile::WriteError() const
{
    return Status::Failed("cannot write " + mDestination + ": " + std::strerror(errno) + ".");
}

Status OutputFile::Commit()
{
    // fflush must come first, as fsync sees only what has left the stream's buffer.
    const bool flushed = std::fflush(mStream) == 0 && fsync(fileno(mStream)) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(mStream) == 0;
    mStream = nullptr;
    if (!flushed || !closed) {
        // fclose may overwrite errno, so an earlier flush error is restored for the message.
        errno = flushed ? errno : flushError;
        return WriteError();
    }
    if (!CommitTemporary(mTemporary, mDestination))
        return WriteError();
    mCommitted = true;
    return Status::Ok();
}

}  // namespace cli
