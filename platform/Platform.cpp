// The part of the seam that is the same on every system: the file's
// ownership, the questions about paths, the copy of a bitmap resource into a
// block of its own and the time. Each is built on the calls of
// SystemCalls.h, which Platform_native.cpp and win32/Platform_win32.cpp
// implement.
#include "platform/Platform.h"

#include "platform/SystemCalls.h"

#include <cstring>
#include <ctime>

namespace platform {

// --- the clock -------------------------------------------------------------

std::int64_t CurrentTimeSeconds()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

// --- files -----------------------------------------------------------------

File::~File()
{
    Close();
}

File::File(File&& other) noexcept : mHandle(other.mHandle)
{
    other.mHandle = nullptr;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        Close();
        mHandle = other.mHandle;
        other.mHandle = nullptr;
    }
    return *this;
}

bool FileExists(const std::string& path)
{
    return system::KindOfPath(path) == system::PathKind::File;
}

bool DirectoryExists(const std::string& path)
{
    return system::KindOfPath(path) == system::PathKind::Directory;
}

bool CreateDirectoryAt(const std::string& path)
{
    return system::MakeDirectory(path) || DirectoryExists(path);
}

// --- resources -------------------------------------------------------------

MemoryBlock LoadResourceBitmap(int id)
{
    std::size_t bytes = 0;
    const void* dib = system::FindBitmapResource(id, bytes);
    if (!dib || bytes == 0)
        return nullptr;
    MemoryBlock block = AllocateBlock(bytes);
    if (!block)
        return nullptr;
    std::memcpy(LockBlock(block), dib, bytes);
    UnlockBlock(block);
    return block;
}

}  // namespace platform
