// Handles and pointer memory in the memory model hosts of the filter
// interface assume: a handle is the address of a small record whose first
// member is the address of the data. Both live in the system's movable global
// memory, locked for their whole life; the record carries the "OTOF" marker
// by which hosts recognise handles that a plug-in made itself.
#pragma once

#include "host/memory/HostAbi.h"

#include <cstdint>

using Handle = host::Handle;

// The record behind a handle.
struct HandleRecord {
    char* data;
    std::uint32_t marker;
};

constexpr std::uint32_t kHandleMarker = 0x464F544F;  // the bytes "OTOF"

// Last memory errors.
constexpr std::int16_t kMemNoError = 0;
constexpr std::int16_t kMemFullError = -108;
constexpr std::int16_t kMemNilHandleError = -109;
constexpr std::int16_t kMemNilResizeError = -111;

// A zero-filled handle of `size` bytes; null and MemError -108 on failure.
Handle NewHandle(std::int32_t size);
Handle NewHandleClear(std::int32_t size);
// The size of the data as the system reports it; 0 and -109 for a null
// handle or a handle without data.
std::int32_t GetHandleSize(Handle handle);
// Resizes (zero-filling growth) or allocates the data; -111 for a null
// handle, -108 (and null data) when the memory cannot be had.
void SetHandleSize(Handle handle, std::int32_t size);
// Frees the data and the record; -109 for null.
void DisposeHandle(Handle handle);
// Data blocks are always locked: these do nothing.
void HLock(Handle handle);
void HUnlock(Handle handle);

// Zero-filled pointer memory; null when it cannot be had.
char* NewPtr(std::int32_t size);
char* NewPtrClear(std::int32_t size);
void DisposePtr(void* pointer);

// The last memory error on the calling thread: 0, -108, -109 or -111.
std::int16_t MemError();
