/*
 * Holds the table of built-in brushes and the helpers that build, compare and name brush
 * references. A reference is either an id or, when the id is kNoBrushId, a path in a fixed array.
 * Reading helpers measure that path with BrushPathLength, so none of them relies on a terminating
 * zero.
 */
#include "bitmaps/brush/BuiltInBrushes.h"

#include <cstring>

const BuiltInBrush kBuiltInBrushes[kBuiltInBrushCount] = {
    {100, "Standard Stroke - Wide"},
    {104, "Standard Line - Fade"},
    {101, "Standard Line"},
    {105, "Standard Sphere - Bright"},
    {102, "Standard Sphere - Dark"},
    {106, "Standard Gradient"},
    {103, "Smoke"},
    {107, "Crossed Out Sphere"},
    {280, "'Art' Smudge"},
    {281, "Box - Panels Shaded"},
    {282, "Bubble"},
    {283, "QRT Brush"},
    {284, "Cigarettes"},
    {285, "Clam Shell"},
    {286, "Clam Texture"},
    {287, "Comet"},
    {288, "Fragments - Rough, Soft"},
    {289, "Fuzzy"},
    {290, "Dorrbrush 3"},
    {291, "Gradient - Soft Edge"},
    {292, "Man - Brom Fade"},
    {293, "Medusa"},
    {294, "Moire' 2"},
    {295, "Mosaic Tip"},
    {296, "Multiple Spots"},
    {297, "Oil Tip"},
    {298, "Plus Glow, Big"},
    {299, "Point - Wide, Fade"},
    {300, "Pointed Brush Tip"},
    {301, "Puff Texture"},
    {302, "Pyramid"},
    {303, "Ripple Tip"},
    {304, "Saturn"},
    {305, "Scratches - Glow"},
    {306, "Spider"},
    {307, "Squiggle - Neon"},
    {308, "Standard Sphere"},
    {309, "Stars"},
    {310, "Stroke - Noisy"},
    {311, "Teardrop"},
    {312, "Tree - Bare"},
    {313, "Velder Tip"},
    {314, "Video Scan Line"},
    {315, "Weave - Soft Edge"},
    {316, "Whirl"},
};

// Linear search by id, as the table is not in id order; null for an unknown id.
const char* BuiltInBrushName(std::int32_t id)
{
    for (const BuiltInBrush& brush : kBuiltInBrushes)
        if (brush.id == id)
            return brush.name;
    return nullptr;
}

BrushRefKind ResolveBrushRef(const BrushRef& ref)
{
    // The id decides first: a path beside a real id is ignored.
    if (ref.id != kNoBrushId)
        return BrushRefKind::BuiltIn;
    return BrushPathLength(ref) > 0 ? BrushRefKind::File : BrushRefKind::Empty;
}

std::size_t BrushPathLength(const BrushRef& ref)
{
    // The search stops at the array's end, so a path that fills it counts in full.
    const void* end = std::memchr(ref.path, 0, sizeof(ref.path));
    return end ? static_cast<std::size_t>(static_cast<const char*>(end) - ref.path) : sizeof(ref.path);
}

bool SameBrush(const BrushRef& a, const BrushRef& b)
{
    // Bytes after the first zero don't count, so leftovers there can't make equal paths differ.
    std::size_t length = BrushPathLength(a);
    return a.id == b.id && length == BrushPathLength(b) && std::memcmp(a.path, b.path, length) == 0;
}

std::string BrushDisplayName(const BrushRef& ref)
{
    if (ref.id != kNoBrushId) {
        const char* name = BuiltInBrushName(ref.id);
        // A null name must not reach std::string, so an unknown id shows as empty.
        return name ? name : "";
    }
    std::string path(ref.path, BrushPathLength(ref));
    std::size_t separator = path.rfind('\\');
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    // Searched after the folders are cut, so their dots don't matter: "C:\a.b\oil.tip.bmp" gives
    // "oil.tip".
    std::size_t stop = name.rfind('.');
    if (stop != std::string::npos)
        name.resize(stop);
    return name;
}

BrushRef BuiltInBrushRef(std::int32_t id)
{
    BrushRef ref{};
    ref.id = id;
    return ref;
}

BrushRef FileBrushRef(const std::string& path)
{
    BrushRef ref{};
    ref.id = kNoBrushId;
    std::size_t length = path.size() < sizeof(ref.path) - 1 ? path.size() : sizeof(ref.path) - 1;
    std::memcpy(ref.path, path.data(), length);
    return ref;
}

BrushRef DefaultBrushRef(int slot)
{
    // Slots take consecutive ids, not table positions: the table's second entry is 104, not 101.
    return BuiltInBrushRef(kFirstDefaultBrushId + slot);
}
