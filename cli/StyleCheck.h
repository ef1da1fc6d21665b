// Whether bytes from outside can be a style at all. The plug-in reads any
// style file and any parameter block as sanely as it can (a short file
// fills what it holds); the tool refuses, with the reason, a style file or a
// block that no editor could have made: one of the wrong size, or with a
// field outside the range the editor gives it.
#pragma once

#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"

#include <cstddef>
#include <string>

namespace cli {

// What is wrong with the style ("its paint mixing is 77, not 0 to 4"), or
// an empty text for a usable style.
std::string StyleProblem(const StyleRecord& style);

// The same for the bytes of a style file: its size, then its fields.
std::string StyleFileProblem(const std::uint8_t* bytes, std::size_t size);

// The same for a parameter block: its version, its names, its flags, then
// its fields as a style.
std::string BlockProblem(const ParameterBlock& block);

}  // namespace cli
