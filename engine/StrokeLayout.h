// The stroke layout: where the strokes of a rendering go.
//
// A grid of as many cells as the density asks for (GridFor) is laid over the
// area; each cell puts one stroke at its centre, displaced at random by up to
// half a cell times the style's jitter either way. Positions are fractions of
// the area, stepped in single precision and accumulated in double. The
// strokes are then sorted by row. With a region only the strokes strictly
// inside it are kept, but every cell whose stroke could be displaced into the
// region is visited, and every visited cell draws its two random numbers, so
// the random sequence does not depend on which strokes are kept.
#pragma once

#include "host/memory/Geometry.h"
#include "host/memory/Result.h"

#include <cstdint>

class WorkerPool;
struct PaintingContext;

// Lays out the strokes of a `width` × `height` area at `density` into the
// painting's stroke list, reading its gParams (DeriveEngineValues): reseeds the generator
// with the style's seed unless jitterFrames is set, lays the grid, sorts the
// list by row, records which picture values the variation modes need
// (hsbNeeds) and sets the rasterizer's row limit. `region` (top, left,
// bottom, right, in the area's coordinates) limits the strokes kept; null
// keeps the whole area. `callResult` is the result so far of the host call
// the layout serves: the grid is laid only while it is kNoError (a call that
// has already failed visits no cell and draws no random number).
// Returns kNoError, kStrokeListUnavailable when the list cannot be allocated
// (the caller tells the user), or kOutOfMemory when a worker of the sort
// failed.
// Callers run no layout for a density below 1. A density whose grid would
// have more than 16384 cells and more than 4 cells per pixel of the area or
// 16384 more than the largest coverage setting gives there (which only a
// count meant for a far smaller image than the area asks for) is lowered
// until its grid fits. The sort by row is shared out among `workers` when
// there are any.
Result LayoutStrokes(PaintingContext& painting, std::int32_t width, std::int32_t height, std::int32_t density,
                     const QDRect* region, Result callResult, WorkerPool* workers = nullptr);

// The number of cells a layout of the whole `width` × `height` area at
// `density` visits (and so the strokes it adds); 0 for an empty area, and
// more than kMaxStrokeCapacity (not counted exactly) for a grid that is too
// large for any list. On an area only a few cells high or wide this exceeds
// the stroke total by up to a third, since a partial last row or column of
// cells still gets its strokes.
std::int64_t WholeAreaCells(std::int32_t width, std::int32_t height, std::int32_t density);

// Random layering of the whole list (the preview's painting order): count
// times, draw a and then b, each Rand modulo the count, and exchange entries
// a and b when they differ.
void ShuffleStrokes(PaintingContext& painting);
