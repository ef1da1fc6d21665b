// The memory helpers of the drawing layer. Zero-filled pointer and handle
// memory (NewPtrClear, NewHandleClear) are the handle layer's, in
// host/memory/Handles.h.
#pragma once

#include <cstddef>
#include <cstdint>

// Copies `count` bytes from `source` to `destination`; the regions may
// overlap. Note the source-first order of the arguments.
void BlockMove(const void* source, void* destination, std::size_t count);

// The available physical memory in bytes; *out becomes 0. The second form
// ignores its argument and answers the same.
std::uint64_t FreeMemory(std::int32_t* out);
std::uint64_t FreeMemory(std::int32_t ignored);
