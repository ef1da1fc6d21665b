// The brush set: the 45 brushes built into the module, how a BrushRef names
// a brush, and the eight brushes a style starts with.
//
// A BrushRef names a built-in brush by its bitmap resource id (its path is then
// empty and not consulted), a brush file by id -1 and a full path, or nothing
// (id -1, empty path: an empty slot). Paths come from style files and the
// parameter block, so every function here reads at most kPathChars bytes of
// them and needs no terminating zero.
#pragma once

#include "engine/StyleRecord.h"

#include <cstdint>
#include <string>

// The id of a BrushRef that names no built-in brush.
constexpr std::int32_t kNoBrushId = -1;

constexpr int kBuiltInBrushCount = 45;

struct BuiltInBrush {
    std::int32_t id;   // bitmap resource id
    const char* name;  // as the brush dialog shows it
};

// The table in its stored order (100, 104, 101, 105, 102, 106, 103, 107, then
// 280 to 316); lookups search it front to back.
extern const BuiltInBrush kBuiltInBrushes[kBuiltInBrushCount];

// The name of built-in brush `id`, or null for an id not in the table.
const char* BuiltInBrushName(std::int32_t id);

enum class BrushRefKind { BuiltIn, File, Empty };

// What a BrushRef names: a built-in brush (any id other than -1, whether or
// not the module has such a bitmap), a brush file, or nothing.
BrushRefKind ResolveBrushRef(const BrushRef& ref);

// The length of the path, without reading past its 260 bytes.
std::size_t BrushPathLength(const BrushRef& ref);

// True when both name the same brush: equal ids and paths equal byte for byte.
bool SameBrush(const BrushRef& a, const BrushRef& b);

// The name shown for a brush: the table name of a built-in brush (empty when
// the id is not in the table); for any other the part of the path after its
// last backslash (the whole path without one), cut at its last full stop.
std::string BrushDisplayName(const BrushRef& ref);

// A BrushRef for built-in brush `id` (empty path) and one for a brush file.
BrushRef BuiltInBrushRef(std::int32_t id);
BrushRef FileBrushRef(const std::string& path);

// The default brush set: slot i (0..7) holds built-in brush 100 + i.
constexpr std::int32_t kFirstDefaultBrushId = 100;
BrushRef DefaultBrushRef(int slot);
