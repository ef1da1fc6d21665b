// The brush --brush names: a built-in brush by its name (any case), else a
// brush file, which must be one the plug-in accepts as a brush (an 8-bit
// BMP file with a 256-colour table) at a path the parameter block can keep.
#pragma once

#include "cli/Status.h"
#include "engine/StyleRecord.h"

#include <string>

namespace cli {

Status ResolveBrushOption(const std::string& text, BrushRef& brush);

// Fails when a brush file the parameter block names cannot be painted with;
// built-in brushes and empty slots pass.
Status CheckBrushFile(const std::string& path);

}  // namespace cli
