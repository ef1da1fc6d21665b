#include "host/memory/Handles.h"

#include "platform/Platform.h"

#include <cstring>

namespace {

// The result of the calling thread's last call: paintings side by side on
// other threads allocate too.
thread_local Result gMemError = Result::kNoError;

char* LockedBlock(std::size_t bytes)
{
    platform::MemoryBlock block = platform::AllocateBlock(bytes);
    return block ? static_cast<char*>(platform::LockBlock(block)) : nullptr;
}

void FreeLockedBlock(const void* address)
{
    platform::MemoryBlock block = platform::BlockFromAddress(address);
    if (!block)
        return;
    platform::UnlockBlock(block);
    platform::FreeBlock(block);
}

std::size_t ByteCount(std::int32_t size)
{
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

HandleRecord* RecordOf(Handle handle)
{
    return reinterpret_cast<HandleRecord*>(handle);
}

}  // namespace

Handle NewHandle(std::int32_t size)
{
    auto* record = reinterpret_cast<HandleRecord*>(LockedBlock(sizeof(HandleRecord)));
    if (!record) {
        gMemError = Result::kOutOfMemory;
        return nullptr;
    }
    record->data = LockedBlock(ByteCount(size));
    if (!record->data) {
        FreeLockedBlock(record);
        gMemError = Result::kOutOfMemory;
        return nullptr;
    }
    record->marker = kHandleMarker;
    gMemError = Result::kNoError;
    return reinterpret_cast<Handle>(record);
}

Handle NewHandleClear(std::int32_t size)
{
    Handle handle = NewHandle(size);
    if (handle)
        std::memset(*handle, 0, ByteCount(size));
    return handle;
}

std::int32_t GetHandleSize(Handle handle)
{
    platform::MemoryBlock block = handle ? platform::BlockFromAddress(*handle) : nullptr;
    if (!block) {
        gMemError = Result::kNilHandle;
        return 0;
    }
    gMemError = Result::kNoError;
    std::size_t size = platform::BlockSize(block);
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(size);
}

void SetHandleSize(Handle handle, std::int32_t size)
{
    if (!handle) {
        gMemError = Result::kNilHandleResize;
        return;
    }
    HandleRecord* record = RecordOf(handle);
    platform::MemoryBlock block = platform::BlockFromAddress(record->data);
    if (!block) {
        record->data = LockedBlock(ByteCount(size));
        gMemError = record->data ? Result::kNoError : Result::kOutOfMemory;
        return;
    }
    platform::UnlockBlock(block);
    if (!platform::ResizeBlock(block, ByteCount(size))) {
        platform::FreeBlock(block);
        record->data = nullptr;
        gMemError = Result::kOutOfMemory;
        return;
    }
    record->data = static_cast<char*>(platform::LockBlock(block));
    gMemError = Result::kNoError;
}

void DisposeHandle(Handle handle)
{
    if (!handle) {
        gMemError = Result::kNilHandle;
        return;
    }
    FreeLockedBlock(*handle);
    FreeLockedBlock(handle);
    gMemError = Result::kNoError;
}

void HLock(Handle)
{
}

void HUnlock(Handle)
{
}

char* NewPtr(std::int32_t size)
{
    char* pointer = LockedBlock(ByteCount(size));
    gMemError = pointer ? Result::kNoError : Result::kOutOfMemory;
    return pointer;
}

char* NewPtrClear(std::int32_t size)
{
    char* pointer = NewPtr(size);
    if (pointer)
        std::memset(pointer, 0, ByteCount(size));
    return pointer;
}

void DisposePtr(void* pointer)
{
    FreeLockedBlock(pointer);
}

Result MemError()
{
    return gMemError;
}
