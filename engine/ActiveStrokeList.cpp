#include "engine/ActiveStrokeList.h"

#include <iterator>

namespace {
// Chunks are split beyond twice this length and merged below it.
constexpr std::size_t kChunkLength = 64;
}  // namespace

void ActiveStrokeList::Clear()
{
    mChunks.clear();
    mSize = 0;
}

void ActiveStrokeList::InsertAt(std::size_t index, StrokeEntry* stroke)
{
    if (mChunks.empty())
        mChunks.emplace_back();
    auto chunk = mChunks.begin();
    while (index > chunk->size() && std::next(chunk) != mChunks.end()) {
        index -= chunk->size();
        ++chunk;
    }
    if (index > chunk->size())
        index = chunk->size();
    chunk->insert(chunk->begin() + static_cast<std::ptrdiff_t>(index), stroke);
    ++mSize;
    if (chunk->size() > 2 * kChunkLength) {
        std::vector<StrokeEntry*> tail(chunk->begin() + kChunkLength, chunk->end());
        chunk->resize(kChunkLength);
        mChunks.insert(std::next(chunk), std::move(tail));
    }
}

// Drops empty chunks and merges neighbours that together stay short, so the
// walk to a position never passes many small chunks.
void ActiveStrokeList::Compact()
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < mChunks.size(); ++i) {
        if (mChunks[i].empty())
            continue;
        if (out > 0 && mChunks[out - 1].size() + mChunks[i].size() <= kChunkLength) {
            mChunks[out - 1].insert(mChunks[out - 1].end(), mChunks[i].begin(), mChunks[i].end());
            continue;
        }
        if (out != i)
            mChunks[out] = std::move(mChunks[i]);
        ++out;
    }
    mChunks.resize(out);
}
