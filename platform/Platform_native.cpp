// The platform seam on Linux: memory from the C heap, POSIX files, resources
// embedded at build time, and an observable sink for messages.
#include "platform/Platform.h"

#include "platform/EmbeddedResources.h"
#include "platform/SystemCalls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A block is a header followed by the data; the reference is the header.
struct BlockHeader {
    // The size the caller asked for, without the header; BlockSize returns it and ResizeBlock uses
    // it to find where new bytes begin.
    std::size_t size;
    std::uint32_t magic;
    std::uint32_t lockCount;
};
constexpr std::uint32_t kBlockMagic = 0x4B4C4243;  // "CBLK"
// The header's size rounded up to a multiple of 16, so the data keeps the alignment the C heap
// gives the block. A 16-byte header gives (16 + 15) & ~15 = 16, and a 12-byte one also gives 16.
constexpr std::size_t kHeaderBytes = (sizeof(BlockHeader) + 15) & ~std::size_t{15};

struct NativeState {
    std::int64_t allocationBudget = -1;
    std::uint64_t freeMemoryOverride = 0;
    std::string dataDirectory;
    void* moduleInstance = nullptr;
    // Guards messages and listener; Record, TakeMessages and SetMessageListener hold it while they
    // touch either.
    std::mutex messagesLock;  // the plug-in may post from runs on several threads at once
    std::vector<MessageRecord> messages;
    std::function<void(const MessageRecord&)> listener;
};

NativeState& State()
{
    static NativeState state;
    return state;
}

// What SetThreadFreeMemoryOverride set on this thread; 0: none.
thread_local std::uint64_t tThreadFreeMemoryOverride = 0;

// Charges an allocation to the test budget, which is a running total: freeing or shrinking a block
// gives nothing back. With 100 left, a request for 60 leaves 40; a following request for 50 is
// refused and the 40 stay. A negative budget means no limit.
bool TakeFromBudget(std::size_t bytes)
{
    NativeState& state = State();
    if (state.allocationBudget < 0)
        return true;
    if (static_cast<std::uint64_t>(state.allocationBudget) < bytes)
        return false;
    state.allocationBudget -= static_cast<std::int64_t>(bytes);
    return true;
}

std::string NativePath(const std::string& path)
{
    std::string result = path;
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

void Record(MessageRecord::Kind kind, const std::string& text, const std::string& caption)
{
    MessageRecord record{kind, text, caption};
    NativeState& state = State();
    // The listener is copied under the lock but called after it is released. The mutex is not
    // recursive, so a listener that called TakeMessages or posted a message itself would otherwise
    // deadlock.
    std::function<void(const MessageRecord&)> listener;
    {
        std::lock_guard<std::mutex> guard(state.messagesLock);
        state.messages.push_back(record);
        listener = state.listener;
    }
    if (listener)
        listener(record);
}

}  // namespace

// --- memory ----------------------------------------------------------------

MemoryBlock AllocateBlock(std::size_t bytes)
{
    // The 1 TiB ceiling is tested first, so an absurd size is refused without being charged to the
    // budget. The budget counts data bytes only, not the header.
    if (bytes > (std::size_t{1} << 40) || !TakeFromBudget(bytes))
        return nullptr;
    // calloc supplies the zero-filled data the seam promises and also starts lockCount at 0.
    void* raw = std::calloc(1, kHeaderBytes + bytes);
    if (!raw)
        return nullptr;
    auto* header = static_cast<BlockHeader*>(raw);
    header->size = bytes;
    header->magic = kBlockMagic;
    return raw;
}

bool ResizeBlock(MemoryBlock& block, std::size_t bytes)
{
    if (!block)
        return false;
    auto* header = static_cast<BlockHeader*>(block);
    std::size_t old = header->size;
    // Only growth is charged: going from 10 to 16 bytes takes 6 from the budget, while shrinking
    // takes nothing and skips both tests.
    if (bytes > old && (bytes > (std::size_t{1} << 40) || !TakeFromBudget(bytes - old)))
        return false;
    // realloc leaves the old block valid when it fails, so the caller's reference is replaced only
    // after success.
    void* raw = std::realloc(block, kHeaderBytes + bytes);
    if (!raw)
        return false;
    header = static_cast<BlockHeader*>(raw);
    // realloc does not clear what it adds. Growing from 10 to 16 bytes zeroes data bytes 10 to 15.
    if (bytes > old)
        std::memset(static_cast<char*>(raw) + kHeaderBytes + old, 0, bytes - old);
    header->size = bytes;
    block = raw;
    return true;
}

std::size_t BlockSize(MemoryBlock block)
{
    return block ? static_cast<BlockHeader*>(block)->size : 0;
}

void* LockBlock(MemoryBlock block)
{
    if (!block)
        return nullptr;
    static_cast<BlockHeader*>(block)->lockCount++;
    // The data begins a fixed distance after the header, so repeated locks give the same address;
    // BlockFromAddress subtracts the same distance.
    return static_cast<char*>(block) + kHeaderBytes;
}

void UnlockBlock(MemoryBlock block)
{
    // An unlock without a matching lock is ignored, because the unsigned count would wrap from 0
    // to its largest value.
    if (block && static_cast<BlockHeader*>(block)->lockCount > 0)
        static_cast<BlockHeader*>(block)->lockCount--;
}

void FreeBlock(MemoryBlock block)
{
    if (!block)
        return;
    static_cast<BlockHeader*>(block)->magic = 0;
    std::free(block);
}

MemoryBlock BlockFromAddress(const void* address)
{
    if (!address)
        return nullptr;
    // Steps back from the data to the header. This works only for the exact address LockBlock
    // returned, not for one inside the data, and the bytes in front of the address must be
    // readable because the magic is read from them.
    auto* raw = const_cast<char*>(static_cast<const char*>(address)) - kHeaderBytes;
    if (reinterpret_cast<BlockHeader*>(raw)->magic != kBlockMagic)
        return nullptr;
    return raw;
}

// The calling thread's override wins over the process-wide one, and both win over the real figure.
// Zero means "not set", so neither override can simulate a machine with no free memory.
std::uint64_t FreePhysicalMemory()
{
    if (tThreadFreeMemoryOverride)
        return tThreadFreeMemoryOverride;
    if (State().freeMemoryOverride)
        return State().freeMemoryOverride;
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf reports failure as -1, which must be caught before the conversion to unsigned turns
    // it into a huge figure.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint32_t TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole seconds and nanoseconds are both brought to milliseconds: 5 s and 250,000,000 ns give
    // 5250. The cast to 32 bits produces the wrap, so callers should compare times by unsigned
    // subtraction.
    return static_cast<std::uint32_t>(now.tv_sec * 1000u + now.tv_nsec / 1000000);
}

// --- files -----------------------------------------------------------------

File File::Open(const std::string& path, FileAccess access)
{
    File file;
    std::string native = NativePath(path);
    struct stat info {};
    // On Linux, fopen can open a directory for reading and may wait on a pipe, so reading is
    // limited to regular files. Symbolic links are followed. Writing skips this test, since the
    // file need not exist yet.
    if (access == FileAccess::Read && (stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)))
        return file;
    file.mHandle = std::fopen(native.c_str(), access == FileAccess::Read ? "rb" : "wb");
    return file;
}

std::int64_t File::Read(void* buffer, std::size_t bytes)
{
    if (!mHandle)
        return -1;
    auto* stream = static_cast<std::FILE*>(mHandle);
    std::size_t got = std::fread(buffer, 1, bytes, stream);
    // An error is reported only when no byte arrived. If some bytes came in before it, their count
    // is returned first.
    if (got == 0 && std::ferror(stream))
        return -1;
    return static_cast<std::int64_t>(got);
}

bool File::Write(const void* buffer, std::size_t bytes)
{
    if (!mHandle)
        return false;
    // The bytes may still be in the stream's buffer when this returns true; a failure to write
    // them out can surface later, in Close.
    return std::fwrite(buffer, 1, bytes, static_cast<std::FILE*>(mHandle)) == bytes;
}

std::int64_t File::Size()
{
    if (!mHandle)
        return -1;
    struct stat info {};
    if (fstat(fileno(static_cast<std::FILE*>(mHandle)), &info) != 0)
        return -1;
    return static_cast<std::int64_t>(info.st_size);
}

bool File::Close()
{
    if (!mHandle)
        return true;
    auto* stream = static_cast<std::FILE*>(mHandle);
    // Cleared before the stream is closed, so a second Close, or the destructor after an explicit
    // one, finds nothing to do and returns true.
    mHandle = nullptr;
    bool flushed = std::fflush(stream) == 0;
    // fclose stands first in the condition so that the stream is released even when the flush
    // failed.
    return std::fclose(stream) == 0 && flushed;
}

bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries)
{
    // Emptied before the directory is opened, so a failed call leaves no entries from an earlier
    // one.
    entries.clear();
    std::string native = NativePath(path);
    DIR* directory = opendir(native.c_str());
    if (!directory)
        return false;
    while (dirent* item = readdir(directory)) {
        std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        std::string full = native + "/" + name;
        // stat follows symbolic links, so a link is listed with its target's kind and permissions.
        // A link whose target is gone, or an entry removed since it was read, is left out.
        if (stat(full.c_str(), &info) != 0)
            continue;
        DirectoryEntry entry;
        entry.name = name;
        entry.isDirectory = S_ISDIR(info.st_mode);
        // The attributes are derived from Unix conventions: a leading dot means hidden, and a file
        // without the owner's write bit is read-only. Directories are never marked read-only, and
        // isSystem keeps its default of false.
        entry.isHidden = name[0] == '.';
        entry.isReadOnly = !entry.isDirectory && (info.st_mode & S_IWUSR) == 0;
        entries.push_back(entry);
    }
    closedir(directory);
    return true;
}

bool DeleteFileAt(const std::string& path)
{
    return unlink(NativePath(path).c_str()) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
    // rename replaces an existing target atomically, but it fails when the two paths lie on
    // different file systems.
    return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

// Tries the folder from SetDataDirectory, then XDG_DATA_HOME, then HOME, and last a folder under
// /tmp. A variable that is set but empty counts as unset. The folder is only named here, not
// created.
std::string WindowsDirectory()
{
    NativeState& state = State();
    if (!state.dataDirectory.empty())
        return state.dataDirectory;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/corvelle";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/corvelle";
    return "/tmp/corvelle";
}

void SetDataDirectory(const std::string& path)
{
    std::string trimmed = path;
    // Both separators are trimmed, so "/data//" becomes "/data". The size test keeps the root "/"
    // from becoming empty, since an empty value makes WindowsDirectory fall back to its defaults.
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.pop_back();
    State().dataDirectory = trimmed;
}

// --- resources -------------------------------------------------------------

void* ModuleInstance()
{
    return State().moduleInstance;
}

void SetModuleInstance(void* instance)
{
    State().moduleInstance = instance;
}

std::string LoadResourceString(int id, std::size_t maxLength)
{
    const char* text = EmbeddedString(id);
    if (!text)
        return {};
    std::string result = text;
    // maxLength counts bytes and excludes the terminating null.
    if (result.size() > maxLength)
        result.resize(maxLength);
    return result;
}

// --- messages --------------------------------------------------------------

void ShowMessage(const std::string& text, const std::string& caption, MessageIcon)
{
    Record(MessageRecord::MessageBox, text, caption);
}

void Beep()
{
    Record(MessageRecord::BeepSound, {}, {});
}

void DebugOutput(const std::string& text)
{
    Record(MessageRecord::Debugger, text, {});
}

std::vector<MessageRecord> TakeMessages()
{
    std::vector<MessageRecord> taken;
    std::lock_guard<std::mutex> guard(State().messagesLock);
    // Swapping with an empty vector hands over the messages and clears the sink in one step under
    // the lock, so a message posted meanwhile lands in either this batch or the next.
    taken.swap(State().messages);
    return taken;
}

void SetMessageListener(std::function<void(const MessageRecord&)> listener)
{
    std::lock_guard<std::mutex> guard(State().messagesLock);
    // Record may already have copied the previous listener, so that one can still be called once
    // after this returns.
    State().listener = std::move(listener);
}

void SetAllocationBudget(std::int64_t bytes)
{
    State().allocationBudget = bytes;
}

void SetFreeMemoryOverride(std::uint64_t bytes)
{
    State().freeMemoryOverride = bytes;
}

void SetThreadFreeMemoryOverride(std::uint64_t bytes)
{
    tThreadFreeMemoryOverride = bytes;
}

// --- what the shared part builds on ---------------------------------------

namespace system {

// A path that stat cannot examine for whatever reason counts as Missing, including a link whose
// target is gone.
PathKind KindOfPath(const std::string& path)
{
    struct stat info {};
    if (stat(NativePath(path).c_str(), &info) != 0)
        return PathKind::Missing;
    if (S_ISREG(info.st_mode))
        return PathKind::File;
    return S_ISDIR(info.st_mode) ? PathKind::Directory : PathKind::Other;
}

bool MakeDirectory(const std::string& path)
{
    // The process's umask narrows the mode. The call fails when the directory already exists,
    // which CreateDirectoryAt then accepts, and when the parent is missing.
    return mkdir(NativePath(path).c_str(), 0777) == 0;
}

const void* FindBitmapResource(int id, std::size_t& bytes)
{
    return EmbeddedBitmap(id, bytes);
}

}  // namespace system

}  // namespace platform
