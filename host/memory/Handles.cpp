/*
 * Allocates, resizes and frees handles and plain pointers on top of the platform's memory blocks.
 * A handle takes two blocks, the record and its data, while a pointer takes one; both kinds are
 * obtained and freed through the same pair of helpers. Callers keep only addresses, so the block
 * is looked up again from the address whenever it is resized, measured or freed. Failures show as
 * null or zero results, with the reason left in a per-thread error code that the next call may
 * overwrite.
 */
#include "host/memory/Handles.h"

#include "platform/Platform.h"

#include <cstring>

namespace {

// The result of the calling thread's last call: paintings side by side on
// other threads allocate too.
thread_local std::int16_t gMemError = kMemNoError;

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
    // A negative size counts as 0; cast directly, -1 would become the largest std::size_t.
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
        gMemError = kMemFullError;
        return nullptr;
    }
    record->data = LockedBlock(ByteCount(size));
    if (!record->data) {
        // The record is freed too, so a failed call leaves nothing allocated.
        FreeLockedBlock(record);
        gMemError = kMemFullError;
        return nullptr;
    }
    record->marker = kHandleMarker;
    gMemError = kMemNoError;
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
        gMemError = kMemNilHandleError;
        return 0;
    }
    gMemError = kMemNoError;
    std::size_t size = platform::BlockSize(block);
    // Capped because a larger size, say 3,000,000,000 bytes, would turn negative in 32 bits.
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(size);
}

void SetHandleSize(Handle handle, std::int32_t size)
{
    if (!handle) {
        gMemError = kMemNilResizeError;
        return;
    }
    HandleRecord* record = RecordOf(handle);
    platform::MemoryBlock block = platform::BlockFromAddress(record->data);
    // A handle that lost its data in a failed resize gets a new block here and is usable again.
    if (!block) {
        record->data = LockedBlock(ByteCount(size));
        gMemError = record->data ? kMemNoError : kMemFullError;
        return;
    }
    // Unlocked so that the block may move while it is resized. The handle stays the same, but data
    // addresses taken before the call may be stale.
    platform::UnlockBlock(block);
    if (!platform::ResizeBlock(block, ByteCount(size))) {
        // On failure the old contents are given up as well, and the null keeps the record from
        // pointing at freed memory.
        platform::FreeBlock(block);
        record->data = nullptr;
        gMemError = kMemFullError;
        return;
    }
    record->data = static_cast<char*>(platform::LockBlock(block));
    gMemError = kMemNoError;
}

void DisposeHandle(Handle handle)
{
    if (!handle) {
        gMemError = kMemNilHandleError;
        return;
    }
    // The data goes first, since its address is stored in the record.
    FreeLockedBlock(*handle);
    FreeLockedBlock(handle);
    gMemError = kMemNoError;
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
    gMemError = pointer ? kMemNoError : kMemFullError;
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
    // Leaves the last memory error as it was, unlike DisposeHandle.
    FreeLockedBlock(pointer);
}

std::int16_t MemError()
{
    return gMemError;
}
