// One input of corvelle apply: read and painted, then written with what the
// options ask for beside it (the parameter block, a note on transparency).
#pragma once

#include "cli/ImageLimits.h"
#include "cli/Options.h"
#include "cli/Picture.h"
#include "cli/ProgressBar.h"
#include "cli/Status.h"
#include "cli/StyleLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

struct Job {
    std::string input;
    std::string output;
};

struct Painting {
    Job job;
    Picture picture;
    std::vector<std::uint8_t> usedBlock;  // the parameter block the plug-in kept
};

// Reads the job's input and paints it, showing the phases on `bar`.
Status PaintJob(const Options& options, const StyleLibrary& library, const ImageLimits& limits, const Job& job,
                ProgressBar& bar, Painting& painting);

// Writes the painting to its output, and the block to --save-params.
Status WritePainting(const Options& options, const Painting& painting);

}  // namespace cli
