// The inputs of a batch of corvelle apply painted and written: one after
// another, each written while the next is painted, or several at once
// (BatchPlan) when that is faster. Either way each output has the bytes it
// has painted alone; an input that is skipped or fails is told in one line,
// in the order of the inputs, and the others are painted; a cancel ends the
// batch; its summary is the last line.
#pragma once

#include "cli/ImageLimits.h"
#include "cli/Options.h"
#include "cli/Painting.h"
#include "cli/Status.h"
#include "cli/StyleLibrary.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

// A job of a batch, and why it is skipped (empty when it is painted).
struct PlannedJob {
    Job job;
    std::string skipped;
};

// Paints as many at once as PicturesAtOnce chooses.
Status PaintBatch(const Options& options, const StyleLibrary& library, const ImageLimits& limits,
                  const std::vector<PlannedJob>& jobs);

// Paints `atOnce` pictures at once (1: one after another), whatever their
// sizes; what the benchmark compares.
Status PaintBatchAtOnce(const Options& options, const StyleLibrary& library, const ImageLimits& limits,
                        const std::vector<PlannedJob>& jobs, std::size_t atOnce);

}  // namespace cli
