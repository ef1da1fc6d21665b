// The layering of every stroke the painting pass activates, as one sequence:
// a new stroke goes in at a given place among the strokes still active, a
// finished stroke stays where it is but no longer counts. Read in sequence
// order, the strokes that are active together at any moment come out in the
// order of the active list at that moment, so one depth per stroke orders
// every row.
//
// The sequence of all nodes is a singly linked list; a new node goes right
// after the active node before its place (any point between two active
// neighbours keeps every order that can be seen). The active nodes alone
// are kept in order in chunks of up to kChunkRoom, their sizes summed in a
// binary indexed tree: a place is found by a walk down the tree, then
// inside one chunk, so every step reads a few short runs of memory however
// many strokes are active. A node leaves its chunk when its stroke
// finishes; the tree is built anew only when chunks come or go.
#pragma once

#include "engine/PointerBlock.h"

#include <cstdint>

class LayerSequence {
public:
    // Room for `strokes` nodes; false when the memory cannot be had.
    bool Reserve(std::int32_t strokes);
    void Release();

    // The next node (0, 1, 2, ... in the order of the calls) becomes the
    // active stroke at `place` (0 = first; place <= ActiveCount()).
    std::int32_t Insert(std::int32_t place);
    // The node's stroke is no longer active.
    void Finish(std::int32_t node);
    std::int32_t ActiveCount() const { return mActive; }
    std::int32_t NodeCount() const { return mCount; }

    // depth[node] = the node's position in the sequence, for every node.
    void WriteDepths(std::int32_t* depth) const;

private:
    static constexpr std::int32_t kChunkRoom = 256;

    struct Chunk {
        std::int32_t nodes[kChunkRoom];
    };

    // The chunk at `position` of the chunk order holding active place
    // `place`, which becomes the place inside it.
    std::int32_t FindChunk(std::int32_t& place) const;
    void SplitChunk(std::int32_t position);
    void MergeChunks(std::int32_t position);
    std::int32_t OpenChunk(std::int32_t position);
    void CloseChunk(std::int32_t position);
    void LinkAfter(std::int32_t node, std::int32_t anchor);
    void ResizeChunk(std::int32_t position, std::int32_t change);
    void BuildSizeTree();
    void OrderChanged(std::int32_t position);

    PointerBlock<std::int32_t> mNext;     // the sequence of all nodes
    PointerBlock<std::int32_t> mChunkOf;  // an active node's chunk
    PointerBlock<Chunk> mChunks;
    PointerBlock<std::int32_t> mOrder;       // chunks in sequence order
    PointerBlock<std::int32_t> mSizes;       // their sizes, in the same order
    PointerBlock<std::int32_t> mSizeTree;    // binary indexed sums of mSizes, from 1
    PointerBlock<std::int32_t> mPositionOf;  // a chunk's place in the order
    PointerBlock<std::int32_t> mFreeChunks;
    std::int32_t mChunksInOrder = 0;
    std::int32_t mTreeStep = 0;  // the largest power of two up to mChunksInOrder
    std::int32_t mFreeCount = 0;
    std::int32_t mCount = 0;
    std::int32_t mActive = 0;
    std::int32_t mFirst = -1;  // the sequence's first node
};
