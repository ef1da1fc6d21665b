// The strokes that cross the band renderer's current row, in painting order
// (head first: a later stroke covers an earlier one). Random layering puts
// each new stroke at a random depth, so insertion at a position must be
// cheap even when thousands of large strokes overlap a row: the list is kept
// in chunks, giving insertion in about the square root of its length, while
// the row walk stays a plain sequence.
#pragma once

#include <cstddef>
#include <vector>

struct StrokeEntry;

class ActiveStrokeList {
public:
    void Clear();
    std::size_t Size() const { return mSize; }

    // Inserts `stroke` so that it becomes element `index` (0 = head);
    // indices beyond the end append.
    void InsertAt(std::size_t index, StrokeEntry* stroke);

    // Calls `visit` on every stroke from head to tail; a stroke for which it
    // answers true leaves the list, the others keep their order.
    template <typename Visit>
    void VisitAndRemove(Visit visit)
    {
        std::size_t kept = 0;
        for (std::vector<StrokeEntry*>& chunk : mChunks) {
            std::size_t out = 0;
            for (StrokeEntry* stroke : chunk)
                if (!visit(*stroke))
                    chunk[out++] = stroke;
            chunk.resize(out);
            kept += out;
        }
        mSize = kept;
        Compact();
    }

private:
    void Compact();

    std::vector<std::vector<StrokeEntry*>> mChunks;
    std::size_t mSize = 0;
};
