// One render of an image through the plug-in's entry point.
#pragma once

#include "cli/Options.h"
#include "filterhost/FilterHost.h"

#include <string>

namespace cli {

struct RenderOutcome {
    int status;  // an exit status of Commands.h
};

// Paints `image` in place with the style the options choose; shows a
// progress bar labelled `label` unless it is empty.
RenderOutcome RenderImage(const Options& options, filterhost::RgbImage& image, const std::string& label);

}  // namespace cli
