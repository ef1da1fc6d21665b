// One painting of a picture through the plug-in's entry point, as a host
// repeating the last filter runs it: prepare, start, the continue exchange
// band by band, finish.
#pragma once

#include "cli/ImageLimits.h"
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
// Each picture is painted by a plug-in run of its own (PluginRun), with the
// threads of WorkThreads, and the plug-in sees the free memory the tool
// gives it on the calling thread only: pictures of a batch may be painted
// on several threads at once.
Status RenderPicture(const Options& options, const StyleLibrary& library, Picture& picture, ProgressBar& bar,
                     std::vector<std::uint8_t>& usedBlock);

// The least free memory (--free-memory) with which the plug-in paints a
// whole picture of this size with what the options choose.
Status LeastFreeMemory(const Options& options, const StyleLibrary& library, const PictureSize& size,
                       std::uint64_t& least);

}  // namespace cli
