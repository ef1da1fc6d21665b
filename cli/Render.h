// One painting of a picture through the plug-in's entry point, as a host
// repeating the last filter runs it: prepare, start, the continue exchange
// band by band, finish.
#pragma once

#include "cli/Options.h"
#include "cli/Picture.h"
#include "cli/ProgressBar.h"
#include "cli/Status.h"
#include "cli/StyleLibrary.h"

#include <cstdint>
#include <vector>

namespace cli {

// Paints the picture's colour in place with what the options choose; its
// transparency stays as it is. `usedBlock` receives the parameter block the
// plug-in kept after the run (what --save-params writes).
Status RenderPicture(const Options& options, const StyleLibrary& library, Picture& picture, ProgressBar& bar,
                     std::vector<std::uint8_t>& usedBlock);

}  // namespace cli
