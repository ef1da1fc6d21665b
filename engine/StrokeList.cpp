#include "engine/StrokeList.h"

#include "engine/EngineState.h"
#include "engine/EngineValues.h"
#include "engine/StrokeLayout.h"
#include "host/memory/Handles.h"


static_assert(static_cast<std::int64_t>(kMaxStrokeCapacity) * sizeof(StrokeEntry) <= INT32_MAX,
              "the largest list must fit one pointer block");

namespace {

bool AllocateStrokeList(std::int32_t width, std::int32_t height, std::int32_t density)
{
    // The stroke total with its margin, or the cells the whole-area grid
    // visits when that is more (an area only a few cells high or wide).
    std::int64_t capacity = StrokeListCapacity(StrokeTotal(width, height, density));
    const std::int64_t cells = WholeAreaCells(width, height, density);
    if (cells > capacity)
        capacity = cells;
    if (capacity < 1 || capacity > kMaxStrokeCapacity)
        return false;
    const auto bytes = static_cast<std::int32_t>(capacity * static_cast<std::int64_t>(sizeof(StrokeEntry)));
    auto* entries = reinterpret_cast<StrokeEntry*>(NewPtr(bytes));
    if (!entries)
        return false;
    gStrokes.entries = entries;
    gStrokes.capacity = static_cast<std::int32_t>(capacity);
    gStrokes.count = 0;
    gStrokes.current = 0;
    return true;
}

}  // namespace

Result AddStroke(std::int16_t x, std::int16_t y, std::int32_t width, std::int32_t height, std::int32_t density)
{
    if (!gStrokes.entries && !AllocateStrokeList(width, height, density))
        return kStrokeListUnavailable;
    if (gStrokes.count >= gStrokes.capacity)
        return Result::kNoError;
    StrokeEntry& entry = gStrokes.entries[gStrokes.count];
    entry.x = x;
    entry.y = y;
    entry.culled = 0;
    entry.next = nullptr;
    ++gStrokes.count;
    return Result::kNoError;
}

void MarkStrokeListEmpty()
{
    // A list left by a run that never reached finish is stale: free it.
    ReleaseStrokes();
}

void ReleaseStrokes()
{
    DisposePtr(gStrokes.entries);
    gStrokes = StrokeList{};
}
