#include "engine/LayerSequence.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kNone = -1;

void MoveInts(std::int32_t* to, const std::int32_t* from, std::int32_t count)
{
    if (count > 0)
        std::memmove(to, from, static_cast<std::size_t>(count) * sizeof(std::int32_t));
}

}  // namespace

bool LayerSequence::Reserve(std::int32_t strokes)
{
    Release();
    // Any two neighbouring chunks hold more than half a chunk's room between
    // them (smaller ones are merged), so these many hold every stroke active.
    const std::int32_t chunks = strokes / (kChunkRoom / 4) + 2;
    if (!mNext.Allocate(strokes) || !mChunkOf.Allocate(strokes) || !mChunks.Allocate(chunks)
        || !mOrder.Allocate(chunks) || !mSizes.Allocate(chunks) || !mSizeTree.Allocate(chunks + 1)
        || !mPositionOf.Allocate(chunks) || !mFreeChunks.Allocate(chunks)) {
        Release();
        return false;
    }
    for (std::int32_t chunk = 0; chunk < chunks; ++chunk)
        mFreeChunks[chunk] = chunks - 1 - chunk;
    mFreeCount = chunks;
    return true;
}

void LayerSequence::Release()
{
    mNext.Release();
    mChunkOf.Release();
    mChunks.Release();
    mOrder.Release();
    mSizes.Release();
    mSizeTree.Release();
    mPositionOf.Release();
    mFreeChunks.Release();
    mChunksInOrder = 0;
    mTreeStep = 0;
    mFreeCount = 0;
    mCount = 0;
    mActive = 0;
    mFirst = kNone;
}

void LayerSequence::LinkAfter(std::int32_t node, std::int32_t anchor)
{
    if (anchor == kNone) {
        mNext[node] = mFirst;
        mFirst = node;
        return;
    }
    mNext[node] = mNext[anchor];
    mNext[anchor] = node;
}

std::int32_t LayerSequence::FindChunk(std::int32_t& place) const
{
    // The most leading chunks holding fewer than `place` nodes together.
    std::int32_t position = 0;
    for (std::int32_t step = mTreeStep; step > 0; step >>= 1)
        if (position + step <= mChunksInOrder && mSizeTree[position + step] < place) {
            position += step;
            place -= mSizeTree[position];
        }
    return position;
}

void LayerSequence::ResizeChunk(std::int32_t position, std::int32_t change)
{
    mSizes[position] += change;
    for (std::int32_t i = position + 1; i <= mChunksInOrder; i += i & -i)
        mSizeTree[i] += change;
}

void LayerSequence::BuildSizeTree()
{
    for (std::int32_t i = 1; i <= mChunksInOrder; ++i)
        mSizeTree[i] = mSizes[i - 1];
    for (std::int32_t i = 1; i <= mChunksInOrder; ++i) {
        const std::int32_t parent = i + (i & -i);
        if (parent <= mChunksInOrder)
            mSizeTree[parent] += mSizeTree[i];
    }
    mTreeStep = mChunksInOrder > 0 ? 1 : 0;
    while (mTreeStep > 0 && mTreeStep * 2 <= mChunksInOrder)
        mTreeStep *= 2;
}

// The chunks from `position` on have moved in the order: their places and
// the size tree are made anew.
void LayerSequence::OrderChanged(std::int32_t position)
{
    for (std::int32_t later = position; later < mChunksInOrder; ++later)
        mPositionOf[mOrder[later]] = later;
    BuildSizeTree();
}

// A chunk from the free ones, empty, at `position` of the order.
std::int32_t LayerSequence::OpenChunk(std::int32_t position)
{
    const std::int32_t chunk = mFreeChunks[--mFreeCount];
    MoveInts(&mOrder[position + 1], &mOrder[position], mChunksInOrder - position);
    MoveInts(&mSizes[position + 1], &mSizes[position], mChunksInOrder - position);
    ++mChunksInOrder;
    mOrder[position] = chunk;
    mSizes[position] = 0;
    OrderChanged(position);
    return chunk;
}

// The empty chunk at `position` leaves the order.
void LayerSequence::CloseChunk(std::int32_t position)
{
    mFreeChunks[mFreeCount++] = mOrder[position];
    --mChunksInOrder;
    MoveInts(&mOrder[position], &mOrder[position + 1], mChunksInOrder - position);
    MoveInts(&mSizes[position], &mSizes[position + 1], mChunksInOrder - position);
    OrderChanged(position);
}

// The upper half of the full chunk at `position` moves to a new chunk after it.
void LayerSequence::SplitChunk(std::int32_t position)
{
    const std::int32_t upper = OpenChunk(position + 1);
    const std::int32_t* from = mChunks[mOrder[position]].nodes + kChunkRoom / 2;
    MoveInts(mChunks[upper].nodes, from, kChunkRoom / 2);
    for (std::int32_t i = 0; i < kChunkRoom / 2; ++i)
        mChunkOf[from[i]] = upper;
    ResizeChunk(position, -kChunkRoom / 2);
    ResizeChunk(position + 1, kChunkRoom / 2);
}

// The chunk after `position` moves into the one at it and leaves the order.
void LayerSequence::MergeChunks(std::int32_t position)
{
    const std::int32_t into = mOrder[position];
    const std::int32_t* from = mChunks[mOrder[position + 1]].nodes;
    const std::int32_t moving = mSizes[position + 1];
    MoveInts(mChunks[into].nodes + mSizes[position], from, moving);
    for (std::int32_t i = 0; i < moving; ++i)
        mChunkOf[from[i]] = into;
    mSizes[position] += moving;
    mSizes[position + 1] = 0;
    CloseChunk(position + 1);  // builds the tree anew with both sizes
}

std::int32_t LayerSequence::Insert(std::int32_t place)
{
    const std::int32_t node = mCount++;
    ++mActive;
    if (mChunksInOrder == 0)
        OpenChunk(0);
    std::int32_t inChunk = place;
    std::int32_t position = FindChunk(inChunk);
    if (mSizes[position] == kChunkRoom) {
        SplitChunk(position);
        if (inChunk > kChunkRoom / 2) {
            inChunk -= kChunkRoom / 2;
            ++position;
        }
    }
    const std::int32_t chunk = mOrder[position];
    std::int32_t* nodes = mChunks[chunk].nodes;
    // Places are counted among active nodes, and every chunk in the order
    // holds some: the node before a place other than the first is in the
    // same chunk.
    const std::int32_t anchor = inChunk > 0 ? nodes[inChunk - 1] : kNone;
    MoveInts(nodes + inChunk + 1, nodes + inChunk, mSizes[position] - inChunk);
    nodes[inChunk] = node;
    ResizeChunk(position, 1);
    mChunkOf[node] = chunk;
    LinkAfter(node, anchor);
    return node;
}

void LayerSequence::Finish(std::int32_t node)
{
    --mActive;
    const std::int32_t position = mPositionOf[mChunkOf[node]];
    std::int32_t* nodes = mChunks[mOrder[position]].nodes;
    const std::int32_t size = mSizes[position];
    const std::int32_t at = static_cast<std::int32_t>(std::find(nodes, nodes + size, node) - nodes);
    MoveInts(nodes + at, nodes + at + 1, size - at - 1);
    if (size == 1) {
        mSizes[position] = 0;
        CloseChunk(position);
        return;
    }
    ResizeChunk(position, -1);
    if (position > 0 && mSizes[position - 1] + mSizes[position] <= kChunkRoom / 2)
        MergeChunks(position - 1);
    else if (position + 1 < mChunksInOrder && mSizes[position] + mSizes[position + 1] <= kChunkRoom / 2)
        MergeChunks(position);
}

void LayerSequence::WriteDepths(std::int32_t* depth) const
{
    std::int32_t position = 0;
    for (std::int32_t node = mFirst; node != kNone; node = mNext[node])
        depth[node] = position++;
}
