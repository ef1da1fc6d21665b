// The brush --brush names: a built-in brush by its name (any case), else a
// brush file, which must be one the plug-in accepts as a brush (an 8-bit
// BMP file with a 256-colour table) at a path the parameter block can keep.
//
// The block keeps a brush path in 63 characters. The tool keeps a brush
// file's absolute path when it fits, so that a saved block finds the brush
// from any folder; else the path relative to the working folder (the
// plug-in opens every path through the platform's files, which natively
// resolve a relative path from the working folder, as the tool leaves it);
// else it refuses the brush, saying what to do. A path is never cut.
#pragma once

#include "cli/Status.h"
#include "engine/StyleRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

Status ResolveBrushOption(const std::string& text, BrushRef& brush);

// Fails when a brush file the parameter block names cannot be painted with;
// built-in brushes and empty slots pass.
Status CheckBrushFile(const std::string& path);

// The path of a style's brush file as the block can keep it (see above);
// fails, saying what to do, when neither form fits.
Status BrushPathForBlock(const std::string& path, std::string& kept);

// After --save-params wrote `block` to `file`: one note line when the block
// names a brush file by a path relative to the working folder, which finds
// the brush from this folder only.
void NoteRelativeBrushPaths(const std::string& file, const std::vector<std::uint8_t>& block);

}  // namespace cli
