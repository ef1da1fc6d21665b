// The platform seam on Windows: movable global memory, Win32 files, the
// module's own resources and real message boxes.
#include "platform/Platform.h"

#include "platform/SystemCalls.h"

#include <windows.h>
// <windows.h> maps ReplaceFile to ReplaceFileA, which would rename the
// seam's own platform::ReplaceFile here.
#undef ReplaceFile

namespace platform {
namespace {

struct WindowsState {
    // The module whose strings and bitmaps are looked up; LoadResourceString and
    // FindBitmapResource read it, so SetModuleInstance has to come before them.
    HINSTANCE moduleInstance = nullptr;
    std::uint64_t freeMemoryOverride = 0;
};

WindowsState& State()
{
    static WindowsState state;
    return state;
}

// What SetThreadFreeMemoryOverride set on this thread; 0: none.
thread_local std::uint64_t tThreadFreeMemoryOverride = 0;

// Used for allocating and for resizing alike: the zero flag clears the bytes a resize adds, and
// the movable flag lets the system relocate the block to make room.
constexpr UINT kMovableZeroed = GMEM_MOVEABLE | GMEM_ZEROINIT;

}  // namespace

// --- memory ----------------------------------------------------------------

MemoryBlock AllocateBlock(std::size_t bytes)
{
    // A movable block of 0 bytes would be created in the discarded state with no memory to lock,
    // so an empty request becomes 1 byte.
    return GlobalAlloc(kMovableZeroed, bytes ? bytes : 1);
}

bool ResizeBlock(MemoryBlock& block, std::size_t bytes)
{
    if (!block)
        return false;
    // Resizing to 0 would discard the contents, hence the minimum of 1. The result goes into its
    // own variable because a failed call returns null while the old block stays valid, and the
    // caller's reference must survive that.
    HGLOBAL resized = GlobalReAlloc(static_cast<HGLOBAL>(block), bytes ? bytes : 1, kMovableZeroed);
    if (!resized)
        return false;
    block = resized;
    return true;
}

std::size_t BlockSize(MemoryBlock block)
{
    // GlobalSize may report more than was asked for, so this is not the length of the contents.
    return block ? GlobalSize(static_cast<HGLOBAL>(block)) : 0;
}

void* LockBlock(MemoryBlock block)
{
    // The system counts the locks on a movable block; each successful lock needs its own
    // UnlockBlock before the block can move again.
    return block ? GlobalLock(static_cast<HGLOBAL>(block)) : nullptr;
}

void UnlockBlock(MemoryBlock block)
{
    if (block)
        GlobalUnlock(static_cast<HGLOBAL>(block));
}

void FreeBlock(MemoryBlock block)
{
    if (block)
        GlobalFree(static_cast<HGLOBAL>(block));
}

MemoryBlock BlockFromAddress(const void* address)
{
    return address ? GlobalHandle(address) : nullptr;
}

std::uint64_t FreePhysicalMemory()
{
    // The thread's override is asked first, then the process-wide one, then the system. Zero
    // stands for "not set" in both.
    if (tThreadFreeMemoryOverride)
        return tThreadFreeMemoryOverride;
    if (State().freeMemoryOverride)
        return State().freeMemoryOverride;
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx fails unless the structure's size is filled in before the call.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return 0;
    return status.ullAvailPhys;
}

std::uint32_t TickCount()
{
    return GetTickCount();
}

// --- files -----------------------------------------------------------------

File File::Open(const std::string& path, FileAccess access)
{
    File file;
    // A reader lets others read the file but not write to it while it is open. A writer shares the
    // file with nobody and empties an existing one.
    HANDLE handle = access == FileAccess::Read
        ? CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr)
        : CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileA signals failure with INVALID_HANDLE_VALUE, which is not null. Storing it would
    // make IsOpen return true, so mHandle is left null instead.
    if (handle != INVALID_HANDLE_VALUE)
        file.mHandle = handle;
    return file;
}

std::int64_t File::Read(void* buffer, std::size_t bytes)
{
    if (!mHandle)
        return -1;
    DWORD got = 0;
    if (!ReadFile(static_cast<HANDLE>(mHandle), buffer, static_cast<DWORD>(bytes), &got, nullptr))
        return -1;
    // At the end of the file ReadFile succeeds with a count of 0, which keeps the end apart from
    // the -1 of an error.
    return got;
}

bool File::Write(const void* buffer, std::size_t bytes)
{
    if (!mHandle)
        return false;
    DWORD written = 0;
    return WriteFile(static_cast<HANDLE>(mHandle), buffer, static_cast<DWORD>(bytes), &written, nullptr)
        && written == bytes;
}

std::int64_t File::Size()
{
    if (!mHandle)
        return -1;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(static_cast<HANDLE>(mHandle), &size))
        return -1;
    return size.QuadPart;
}

bool File::Close()
{
    if (!mHandle)
        return true;
    HANDLE handle = static_cast<HANDLE>(mHandle);
    // Cleared first, so that a later Close or the destructor does not close the same handle value
    // again, which the system may have reused by then.
    mHandle = nullptr;
    return CloseHandle(handle) != 0;
}

bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries)
{
    entries.clear();
    WIN32_FIND_DATAA found{};
    // The pattern "*.*" also matches names without a full stop. For "C:\WINDOWS" the search text
    // is "C:\WINDOWS\*.*".
    HANDLE search = FindFirstFileA((path + "\\*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    // The first entry has already been fetched by FindFirstFileA, so the body runs before
    // FindNextFileA. A continue in this loop jumps to its condition and therefore still advances
    // the search.
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        DirectoryEntry entry;
        entry.name = name;
        entry.isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.isHidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        entry.isReadOnly = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        entry.isSystem = (found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0;
        entries.push_back(entry);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

bool DeleteFileAt(const std::string& path)
{
    // Fails for directories and for files with the read-only attribute.
    return DeleteFileA(path.c_str()) != 0;
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
    // Without the replace flag an existing target would make the move fail. Write-through makes
    // the call wait until the move is on the disk. Copying is not enabled, so a move of a file to
    // another volume fails.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::string WindowsDirectory()
{
    char buffer[MAX_PATH + 1] = {};
    UINT length = GetWindowsDirectoryA(buffer, MAX_PATH);
    // A result of 0 is a failure, and one above the size passed in is the room the call would have
    // needed; in both cases the buffer holds no usable path.
    if (length == 0 || length > MAX_PATH)
        return "C:\\WINDOWS";
    std::string result(buffer, length);
    // The system ends the path with a backslash only when it is a root, so "C:\" becomes "C:" and
    // callers can add their own separator.
    while (!result.empty() && result.back() == '\\')
        result.pop_back();
    return result;
}

// Ignored here, because WindowsDirectory asks the system each time.
void SetDataDirectory(const std::string&)
{
}

// --- resources -------------------------------------------------------------

void* ModuleInstance()
{
    return State().moduleInstance;
}

void SetModuleInstance(void* instance)
{
    State().moduleInstance = static_cast<HINSTANCE>(instance);
}

std::string LoadResourceString(int id, std::size_t maxLength)
{
    char buffer[1024] = {};
    // The buffer holds 1023 characters and the terminating null, so larger limits are cut to 1023.
    // Doing this before 1 is added below also keeps the largest possible maxLength from wrapping
    // to 0.
    if (maxLength >= sizeof(buffer))
        maxLength = sizeof(buffer) - 1;
    // LoadStringA counts the terminating null in its size, hence the added 1: a limit of 511
    // passes 512. It cuts longer texts itself and returns 0 when the string is missing.
    int length = LoadStringA(State().moduleInstance, static_cast<UINT>(id), buffer,
                             static_cast<int>(maxLength + 1));
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

// --- messages --------------------------------------------------------------

void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon)
{
    UINT flags = MB_OK | (icon == MessageIcon::Error ? MB_ICONERROR : 0);
    // Passing null, not an empty text, is what selects the system's default caption. The call
    // blocks until the user closes the box.
    MessageBoxA(nullptr, text.c_str(), caption.empty() ? nullptr : caption.c_str(), flags);
}

void Beep()
{
    MessageBeep(MB_OK);
}

void DebugOutput(const std::string& text)
{
    OutputDebugStringA(text.c_str());
}

std::vector<MessageRecord> TakeMessages()
{
    return {};
}

void SetMessageListener(std::function<void(const MessageRecord&)>)
{
}

void SetAllocationBudget(std::int64_t)
{
}

void SetFreeMemoryOverride(std::uint64_t bytes)
{
    // FreePhysicalMemory honours this value here too, for threads that have no override of their
    // own.
    State().freeMemoryOverride = bytes;
}

void SetThreadFreeMemoryOverride(std::uint64_t bytes)
{
    tThreadFreeMemoryOverride = bytes;
}

// --- what the shared part builds on ---------------------------------------

namespace system {

PathKind KindOfPath(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // This test must come first: INVALID_FILE_ATTRIBUTES has all bits set, so a missing path would
    // otherwise pass for a directory.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return PathKind::Directory;
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? PathKind::Other : PathKind::File;
}

bool MakeDirectory(const std::string& path)
{
    // Fails when the directory already exists or its parent does not; CreateDirectoryAt settles
    // the first case by looking at the path afterwards.
    return CreateDirectoryA(path.c_str(), nullptr) != 0;
}

const void* FindBitmapResource(int id, std::size_t& bytes)
{
    // Set before the lookup, so the size is 0 when there is no such bitmap.
    bytes = 0;
    HINSTANCE instance = State().moduleInstance;
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));  // RT_BITMAP
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(instance, found);
    bytes = SizeofResource(instance, found);
    // The pointer leads into the module's own image, so it needs no unlocking or freeing and holds
    // only while the module is loaded. LoadResourceBitmap copies the bytes into a block for its
    // caller.
    return loaded ? LockResource(loaded) : nullptr;
}

}  // namespace system

}  // namespace platform
