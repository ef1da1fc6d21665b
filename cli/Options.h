// The tool's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Selection {
    int left, top, width, height;
};

// Values that replace the style's own for one render.
struct StyleOverrides {
    std::optional<std::int32_t> seed;
    std::optional<std::int32_t> density;   // 0..99999
    std::optional<std::int32_t> sizeMin;   // size value 1, 0..99999
    std::optional<std::int32_t> sizeMax;   // size value 2
    std::optional<std::int32_t> opacity;   // opacity value 1, percent
    std::optional<std::int32_t> mixing;    // 0 Blend .. 4 Diff
    std::optional<std::string> brush;      // a built-in brush name or a BMP path
    // Style modes 0..8 (constant .. brightness, edges) of the variations.
    std::optional<std::int32_t> angleMode, sizeMode, opacityMode;
    bool Any() const
    {
        return seed || density || sizeMin || sizeMax || opacity || mixing || brush || angleMode || sizeMode
            || opacityMode;
    }
};

struct Options {
    std::string command;
    std::vector<std::string> arguments;  // positional
    std::optional<std::string> style;    // "Folder/Name"
    std::optional<std::string> paramsFile;
    std::optional<std::string> library;
    std::optional<std::uint64_t> freeMemory;
    std::optional<Selection> selection;
    StyleOverrides overrides;
    bool quiet = false;
};

struct ParseResult {
    bool ok = false;
    std::string error;
    Options options;
};

ParseResult ParseOptions(int argc, char** argv);

extern const char kUsage[];

}  // namespace cli
