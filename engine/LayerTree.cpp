#include "engine/LayerTree.h"

namespace {

constexpr std::int32_t kNone = -1;

// A fixed, well-mixed priority per node (the finaliser of a 32-bit hash).
std::uint32_t Priority(std::int32_t node)
{
    std::uint32_t h = static_cast<std::uint32_t>(node) + 0x9E3779B9u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

}  // namespace

bool LayerTree::Reserve(std::int32_t strokes)
{
    mCount = 0;
    mActive = 0;
    mRoot = kNone;
    mFirst = kNone;
    return mNodes.Allocate(strokes);
}

void LayerTree::Release()
{
    mNodes.Release();
    mCount = 0;
    mActive = 0;
    mRoot = kNone;
    mFirst = kNone;
}

void LayerTree::LinkAfter(std::int32_t node, std::int32_t anchor)
{
    if (anchor == kNone) {
        mNodes[node].next = mFirst;
        mFirst = node;
        return;
    }
    mNodes[node].next = mNodes[anchor].next;
    mNodes[anchor].next = node;
}

// One rotation lifting `node` above its parent, keeping the treap's order.
void LayerTree::Rotate(std::int32_t node)
{
    const std::int32_t parent = mNodes[node].parent;
    const std::int32_t grandparent = mNodes[parent].parent;
    // Only the lifted node's left count changes on a right rotation (its
    // parent loses the node and its left subtree), only the parent's on a
    // left rotation (the lifted node gains them).
    if (mNodes[parent].left == node) {
        const std::int32_t moved = mNodes[node].right;
        mNodes[parent].left = moved;
        if (moved != kNone)
            mNodes[moved].parent = parent;
        mNodes[node].right = parent;
        mNodes[parent].before -= mNodes[node].before + 1;
    } else {
        const std::int32_t moved = mNodes[node].left;
        mNodes[parent].right = moved;
        if (moved != kNone)
            mNodes[moved].parent = parent;
        mNodes[node].left = parent;
        mNodes[node].before += mNodes[parent].before + 1;
    }
    mNodes[parent].parent = node;
    mNodes[node].parent = grandparent;
    if (grandparent == kNone)
        mRoot = node;
    else if (mNodes[grandparent].left == parent)
        mNodes[grandparent].left = node;
    else
        mNodes[grandparent].right = node;
}

// Hangs `node` as a leaf where position `place` of the treap is, counting
// it on the way down, and lifts it to its priority's height. Returns the
// active node before it (the last one the walk passed on its right), or
// none when it comes first.
std::int32_t LayerTree::AttachAt(std::int32_t node, std::int32_t place)
{
    std::int32_t before = kNone;
    std::int32_t parent = mRoot;
    for (;;) {
        Node& here = mNodes[parent];
        const bool toLeft = place <= here.before;
        if (toLeft) {
            ++here.before;
        } else {
            place -= here.before + 1;
            before = parent;
        }
        std::int32_t& child = toLeft ? here.left : here.right;
        if (child == kNone) {
            child = node;
            break;
        }
        parent = child;
    }
    mNodes[node].parent = parent;
    while (mNodes[node].parent != kNone && Priority(node) > Priority(mNodes[node].parent))
        Rotate(node);
    return before;
}

std::int32_t LayerTree::Insert(std::int32_t place)
{
    const std::int32_t node = mCount++;
    mNodes[node] = Node{kNone, kNone, kNone, 0, kNone};
    ++mActive;
    if (mRoot == kNone) {
        mRoot = node;
        LinkAfter(node, kNone);
        return node;
    }
    LinkAfter(node, AttachAt(node, place));
    return node;
}

void LayerTree::Finish(std::int32_t node)
{
    // Rotated down to a leaf, then cut off; the sizes above lose one.
    for (;;) {
        const Node& here = mNodes[node];
        if (here.left == kNone && here.right == kNone)
            break;
        std::int32_t child = here.left;
        if (child == kNone || (here.right != kNone && Priority(here.right) > Priority(here.left)))
            child = here.right;
        Rotate(child);
    }
    --mActive;
    const std::int32_t parent = mNodes[node].parent;
    if (parent == kNone) {
        mRoot = kNone;
        return;
    }
    // Every ancestor with the node in its left subtree counts one fewer.
    if (mNodes[parent].left == node) {
        mNodes[parent].left = kNone;
        --mNodes[parent].before;
    } else {
        mNodes[parent].right = kNone;
    }
    for (std::int32_t child = parent, above = mNodes[parent].parent; above != kNone;
         child = above, above = mNodes[above].parent)
        if (mNodes[above].left == child)
            --mNodes[above].before;
}

void LayerTree::WriteDepths(std::int32_t* depth) const
{
    std::int32_t position = 0;
    for (std::int32_t node = mFirst; node != kNone; node = mNodes[node].next)
        depth[node] = position++;
}
