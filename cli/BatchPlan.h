// How many pictures of a batch corvelle apply paints at once, and with how
// many threads each. A picture of many pixels keeps every painting thread
// busy by itself, so it is painted alone with all of them, as one at a
// time. Smaller ones leave threads idle (in the plug-in's serial steps, and
// in reading and writing), so several are painted side by side, each on a
// share of the threads; each comes out with the same bytes as alone.
#pragma once

#include "cli/Options.h"
#include "cli/Painting.h"
#include "cli/StyleLibrary.h"

#include <cstddef>
#include <vector>

namespace cli {

// As many pictures as all of these allow, at least one:
// - the threads, at one for each kPixelsPerThread of the largest picture;
// - the memory: together no more pixels than one picture may have by
//   default (what half of the available memory holds, ImageLimits);
// - with --free-memory, which the pictures painted at once share: each
//   share paints the largest;
// - the pictures there are.
// An input that is no file on disk (a pipe), whose size cannot be read
// ahead, makes the batch paint one at a time, as does a single thread; one
// whose header tells no size fails at once and weighs nothing.
std::size_t PicturesAtOnce(const Options& options, const StyleLibrary& library, const std::vector<Job>& jobs,
                           int threads);

// The threads of the picture painted in `slot` of `atOnce`: `threads`
// shared out, the first slots one more when they do not divide evenly.
int ThreadShareOf(std::size_t slot, std::size_t atOnce, int threads);

// A picture of this many pixels or more keeps a painting thread busy.
constexpr std::uint64_t kPixelsPerThread = 1000000;

}  // namespace cli
