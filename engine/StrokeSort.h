// Orders of the stroke list: by centre row after the layout, by bounding-box
// top for painting. Both compare one signed 16-bit key, smaller keys first,
// with the quicksort of the 4.3BSD C library: partitions of at least 4
// entries are split around a median of three (for 6 or more), the smaller
// part recursively and the larger in a loop, and an insertion sort behind a
// sentinel finishes. The routine is not stable; entries with equal keys end
// in the order it gives, which the rendering depends on, so it is followed
// step for step (entries are exchanged whole where it swaps byte by byte,
// which moves the same entries).
#pragma once

#include "engine/StrokeList.h"
#include "host/memory/Result.h"

#include <cstdint>

class WorkerPool;

// The key an order compares.
enum class StrokeKey { Row, Top };

// Sorts `count` entries in place by `key`; nothing happens for count < 2.
// Long lists are partitioned by `workers` when there are any, to the same
// order. Returns kNoError, or kOutOfMemory when a worker failed (its memory
// ran out): the entries are then all there but in no particular order.
Result SortStrokeEntries(StrokeEntry* entries, std::int32_t count, StrokeKey key, WorkerPool* workers = nullptr);

// The list ascending by `y`; kNoError or kOutOfMemory as SortStrokeEntries.
Result SortStrokesByRow(StrokeList& strokes, WorkerPool* workers = nullptr);
// The list ascending by `top`; then rewinds the current position to 0 and
// empties the band renderer's active list. kNoError or kOutOfMemory as
// SortStrokeEntries.
Result SortStrokesByTop(StrokeList& strokes, WorkerPool* workers = nullptr);
