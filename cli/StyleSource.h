// The parameter block a painting hands the plug-in: a style of the library
// or the block of a --params file, with the values the options give put in
// as the editor puts them (the block is then marked as modified).
#pragma once

#include "cli/Options.h"
#include "cli/Status.h"
#include "cli/StyleLibrary.h"
#include "engine/ParameterBlock.h"

#include <cstdint>

namespace cli {

// The block for `options` on an image of `imageArea` pixels.
Status BuildParameterBlock(const Options& options, const StyleLibrary& library, std::uint32_t imageArea,
                           ParameterBlock& block);

}  // namespace cli
