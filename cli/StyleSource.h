// Turning the tool's choice of style into the parameter block the plug-in
// reads: a style of the library with the user's overrides, or a raw block.
#pragma once

#include "cli/Options.h"
#include "engine/ParameterBlock.h"

#include <string>
#include <vector>

namespace cli {

struct BlockResult {
    bool ok = false;
    std::string error;
    std::vector<std::uint8_t> bytes;  // the block as the host keeps it
};

// The library's styles as "Folder/Name", in library order.
std::vector<std::string> LibraryStyleNames();

// The block for `options` on an image of `imageArea` pixels.
BlockResult BuildParameterBlock(const Options& options, std::uint32_t imageArea);

}  // namespace cli
