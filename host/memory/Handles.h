// Handles and pointer memory in the memory model hosts of the filter
// interface assume: a handle is the address of a small record whose first
// member is the address of the data. Both live in the system's movable global
// memory, locked for their whole life; the record carries the "OTOF" marker
// by which hosts recognise handles that a plug-in made itself.
#pragma once

#include "host/memory/HostAbi.h"
#include "host/memory/Result.h"

#include <cstdint>

using Handle = host::Handle;

// The record behind a handle.
struct HandleRecord {
    char* data;
    std::uint32_t marker;
};

constexpr std::uint32_t kHandleMarker = 0x464F544F;  // the bytes "OTOF"

// A zero-filled handle of `size` bytes; null and MemError kOutOfMemory on
// failure.
Handle NewHandle(std::int32_t size);
Handle NewHandleClear(std::int32_t size);
// The size of the data as the system reports it; 0 and kNilHandle for a
// null handle or a handle without data.
std::int32_t GetHandleSize(Handle handle);
// Resizes (zero-filling growth) or allocates the data; kNilHandleResize for
// a null handle, kOutOfMemory (and null data) when the memory cannot be had.
void SetHandleSize(Handle handle, std::int32_t size);
// Frees the data and the record; kNilHandle for null.
void DisposeHandle(Handle handle);
// Data blocks are always locked: these do nothing.
void HLock(Handle handle);
void HUnlock(Handle handle);

// Zero-filled pointer memory; null when it cannot be had.
char* NewPtr(std::int32_t size);
char* NewPtrClear(std::int32_t size);
void DisposePtr(void* pointer);

// The last memory error on the calling thread: kNoError, kOutOfMemory,
// kNilHandle or kNilHandleResize.
Result MemError();
