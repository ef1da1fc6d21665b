/*
 * Offers a copy that ignores null pointers and zero counts, and two free-memory queries that both
 * ask the platform layer.
 */
#include "ui/win32/MemoryHelpers.h"

#include "platform/Platform.h"

#include <cstring>

void BlockMove(const void* source, void* destination, std::size_t count)
{
    if (source && destination && count)
        std::memmove(destination, source, count);
}

std::uint64_t FreeMemory(std::int32_t* out)
{
    if (out)
        *out = 0;
    return platform::FreePhysicalMemory();
}

std::uint64_t FreeMemory(std::int32_t)
{
    return platform::FreePhysicalMemory();
}
