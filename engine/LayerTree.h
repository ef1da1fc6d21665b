// The layering of every stroke the painting pass activates, as one sequence:
// a new stroke goes in at a given place among the strokes still active, a
// finished stroke stays where it is but no longer counts. Read in sequence
// order, the strokes that are active together at any moment come out in the
// order of the active list at that moment, so one depth per stroke orders
// every row.
//
// The sequence is a singly linked list of every node; a new node goes right
// after the active node before its place (any point between two active
// neighbours keeps every order that can be seen). The active nodes alone
// form a treap by position (heap priorities a fixed hash of the node, so
// its shape is repeatable), which finds the active node at a place: only
// the strokes of a few rows are in it, so its walks stay short and in
// cache, and a node leaves it when its stroke finishes.
#pragma once

#include "engine/PointerBlock.h"

#include <cstdint>

class LayerTree {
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
    struct Node {
        std::int32_t left;    // the treap of active nodes
        std::int32_t right;
        std::int32_t parent;
        std::int32_t before;  // nodes in the left subtree: a walk down reads one node per level
        std::int32_t next;    // the sequence of all nodes
    };

    std::int32_t AttachAt(std::int32_t node, std::int32_t place);
    void Rotate(std::int32_t node);
    void LinkAfter(std::int32_t node, std::int32_t anchor);

    PointerBlock<Node> mNodes;
    std::int32_t mCount = 0;
    std::int32_t mRoot = -1;
    std::int32_t mActive = 0;
    std::int32_t mFirst = -1;  // the sequence's first node
};
