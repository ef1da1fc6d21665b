/*
 * Picks an unused temporary name beside the target, collects the bytes there and renames the file
 * over the target on Commit. One flag, mOk, carries any failure from construction through the
 * writes to Commit, so a caller may write everything and check only the end result. A writer
 * destroyed without a successful Commit deletes its temporary file.
 */
#include "styles/AtomicFileWriter.h"

#include "styles/PluginPaths.h"

namespace {

// Tries "~save1.tmp" to "~save99.tmp" beside the target, so that no file a
// user keeps there (another style, say) is ever overwritten.
constexpr int kMaxTemporaryNames = 99;
constexpr const char* kTemporaryPrefix = "~save";
constexpr const char* kTemporarySuffix = ".tmp";

std::string FolderOf(const std::string& path)
{
    std::size_t last = path.find_last_of("\\/");
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

// Returns an empty path when all 99 names are taken or the path is too long, which the constructor
// treats as failure. A target without a folder gets a bare name such as "~save1.tmp".
std::string FreeTemporaryPath(const std::string& path)
{
    const std::string folder = FolderOf(path);
    for (int n = 1; n <= kMaxTemporaryNames; ++n) {
        std::string name = kTemporaryPrefix + std::to_string(n) + kTemporarySuffix;
        std::string candidate = folder.empty() ? name : JoinPath(folder, name);
        if (!FitsPathBuffer(candidate))
            return {};
        if (!platform::FileExists(candidate) && !platform::DirectoryExists(candidate))
            return candidate;
    }
    return {};
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path) : mPath(std::move(path))
{
    mTemporaryPath = FreeTemporaryPath(mPath);
    if (mTemporaryPath.empty())
        return;
    mFile = platform::File::Open(mTemporaryPath, platform::FileAccess::Write);
    mOk = mFile.IsOpen();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (mCommitted || mTemporaryPath.empty())
        return;
    // Closed before deletion, because Windows refuses to delete a file that is held open without
    // sharing.
    mFile.Close();
    if (platform::FileExists(mTemporaryPath))
        platform::DeleteFileAt(mTemporaryPath);
}

bool AtomicFileWriter::Write(const void* bytes, std::size_t count)
{
    if (!mOk)
        return false;
    mOk = mFile.Write(bytes, count);
    return mOk;
}

bool AtomicFileWriter::Commit()
{
    if (!mFile.IsOpen())
        return false;
    // The close must come before the replacement, since an open handle would block the rename on
    // Windows. Its result counts too, and after it a second Commit returns false.
    const bool closed = mFile.Close();
    mOk = mOk && closed;
    if (!mOk)
        return false;
    mCommitted = platform::ReplaceFile(mTemporaryPath, mPath);
    mOk = mCommitted;
    return mCommitted;
}
