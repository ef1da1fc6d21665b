// The seam between the portable core and the operating system.
//
// Everything the core needs from the system goes through these functions:
// movable memory, the clock, files and directories, the module's resources
// and messages to the user. There is one implementation per system:
// Platform_win32.cpp on Windows, Platform_native.cpp on Linux; what they
// share (the file's ownership, the questions about paths, copying a bitmap
// resource, the time) is Platform.cpp, built on the few calls of
// SystemCalls.h. No header of the core includes <windows.h>; this one
// includes only the standard library.
//
// Paths in the core use the Windows separator '\'. The native implementation
// turns it into '/' before it touches the file system, so the core builds the
// same paths on every system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------
// Movable global memory.
//
// A block is an opaque reference. AllocateBlock returns a zero-filled block or
// null when the memory cannot be had. Locking returns the block's address;
// while a block is locked its address does not change. ResizeBlock keeps the
// contents, zero-fills what it adds and may change the reference (the caller's
// variable is updated); on failure it returns false and leaves the block as it
// was. BlockSize is the size the system reports, at least the size asked for.
using MemoryBlock = void*;

MemoryBlock AllocateBlock(std::size_t bytes);
bool ResizeBlock(MemoryBlock& block, std::size_t bytes);
std::size_t BlockSize(MemoryBlock block);
void* LockBlock(MemoryBlock block);
void UnlockBlock(MemoryBlock block);
void FreeBlock(MemoryBlock block);

// The block that holds a locked address, or null when none does (the reverse
// of LockBlock, used to size and free pointer memory).
MemoryBlock BlockFromAddress(const void* address);

// Free physical memory of the machine in bytes, as the system reports it.
std::uint64_t FreePhysicalMemory();

// Milliseconds since the system started (wraps after about 49 days).
std::uint32_t TickCount();

// The current time in seconds since 1970.
std::int64_t CurrentTimeSeconds();

// ---------------------------------------------------------------------------
// Files and directories.

enum class FileAccess { Read, Write };

// A file opened for reading, or created (truncated) for writing. Moves, never
// copies; the destructor closes it.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // An unopened File when the path cannot be opened.
    static File Open(const std::string& path, FileAccess access);

    bool IsOpen() const { return mHandle != nullptr; }
    // Bytes read, 0 at the end of the file, -1 on an error.
    std::int64_t Read(void* buffer, std::size_t bytes);
    // True when every byte was written.
    bool Write(const void* buffer, std::size_t bytes);
    // The size of the file in bytes, -1 on an error.
    std::int64_t Size();
    // Flushes and closes; false when the data may not have reached the disk.
    bool Close();

private:
    void* mHandle = nullptr;
};

struct DirectoryEntry {
    std::string name;
    bool isDirectory = false;
    bool isHidden = false;
    bool isReadOnly = false;
    bool isSystem = false;
};

// The entries of a directory, without "." and "..", in the system's order.
// False when the directory cannot be read.
bool ListDirectory(const std::string& path, std::vector<DirectoryEntry>& entries);

// True when the directory exists afterwards (it may have existed before).
bool CreateDirectoryAt(const std::string& path);
bool DeleteFileAt(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Replaces `to` by `from` in one step where the system allows it.
bool ReplaceFile(const std::string& from, const std::string& to);

// The Windows directory ("C:\WINDOWS"), without a trailing separator. Natively
// it is the data directory set by SetDataDirectory (or the default per-user
// data folder when none was set), under which the plug-in keeps its folder.
std::string WindowsDirectory();
void SetDataDirectory(const std::string& path);

// ---------------------------------------------------------------------------
// Module resources.

// The module instance handle given at attach time (an HINSTANCE on Windows).
void* ModuleInstance();
void SetModuleInstance(void* instance);

// A text of the string table, truncated to at most maxLength characters; an
// empty text when there is no such string.
std::string LoadResourceString(int id, std::size_t maxLength = 511);

// A bitmap resource as a packed DIB (header, colour table, bits) in a new
// movable block that the caller frees; null when there is no such bitmap.
MemoryBlock LoadResourceBitmap(int id);

// ---------------------------------------------------------------------------
// Messages to the user.

enum class MessageIcon { None, Error };

// A modal message box with an OK button and no owner window. An empty caption
// means the system's default caption. Natively the message goes to the sink.
void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon);
void Beep();
void DebugOutput(const std::string& text);

// What the native sink has received (Windows records nothing here).
struct MessageRecord {
    enum Kind { MessageBox, BeepSound, Debugger } kind;
    std::string text;
    std::string caption;
};

// Native only: the messages received since the last call, oldest first.
std::vector<MessageRecord> TakeMessages();
// Native only: also hand each message to `listener` as it arrives (the tool
// prints them to standard error). An empty function removes the listener.
void SetMessageListener(std::function<void(const MessageRecord&)> listener);

// ---------------------------------------------------------------------------
// Test knobs (native only; no effect on Windows).

// Make allocations fail once `bytes` more bytes have been allocated; a
// negative value removes the limit.
void SetAllocationBudget(std::int64_t bytes);
// Report `bytes` as the free physical memory; 0 reports the real figure.
void SetFreeMemoryOverride(std::uint64_t bytes);
// Report `bytes` as the free physical memory to the calling thread only,
// before the override above; 0 drops it. A host that runs the plug-in on
// several threads at once (the tool painting pictures side by side) gives
// each run its own share of the memory this way: the plug-in asks on the
// thread that called it.
void SetThreadFreeMemoryOverride(std::uint64_t bytes);

}  // namespace platform
