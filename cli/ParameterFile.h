// The files of --params and --save-params: exactly one parameter block, the
// 864 bytes a host keeps for the filter between runs.
#pragma once

#include "cli/Status.h"
#include "engine/ParameterBlock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// Fails for a folder, a file of another size and a block no editor could
// have made (StyleCheck.h).
Status ReadParameterFile(const std::string& path, ParameterBlock& block);

// Writes the block through a temporary file that replaces `path` when done.
Status WriteParameterFile(const std::string& path, const std::vector<std::uint8_t>& block);

}  // namespace cli
