#include "engine/StrokeList.h"

#include "engine/EngineValues.h"
#include "engine/StrokeLayout.h"
#include "host/memory/Handles.h"


static_assert(static_cast<std::int64_t>(kMaxStrokeCapacity) * sizeof(StrokeEntry) <= INT32_MAX,
              "the largest list must fit one pointer block");

namespace {

bool AllocateStrokeList(StrokeList& strokes, std::int32_t width, std::int32_t height, std::int32_t density)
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
    strokes.entries = entries;
    strokes.capacity = static_cast<std::int32_t>(capacity);
    strokes.count = 0;
    strokes.current = 0;
    return true;
}

}  // namespace

Result AddStroke(StrokeList& strokes, std::int16_t x, std::int16_t y, std::int32_t width, std::int32_t height,
                 std::int32_t density)
{
    if (!strokes.entries && !AllocateStrokeList(strokes, width, height, density))
        return kStrokeListUnavailable;
    if (strokes.count >= strokes.capacity)
        return Result::kNoError;
    StrokeEntry& entry = strokes.entries[strokes.count];
    entry.x = x;
    entry.y = y;
    entry.culled = 0;
    entry.next = nullptr;
    ++strokes.count;
    return Result::kNoError;
}

void MarkStrokeListEmpty(StrokeList& strokes)
{
    // A list left by a run that never reached finish is stale: free it.
    ReleaseStrokes(strokes);
}

void ReleaseStrokes(StrokeList& strokes)
{
    DisposePtr(strokes.entries);
    strokes = StrokeList{};
}
