// What a painting command checks before it does any work: values that the
// option parser takes one by one but that do not fit together, and the
// environment the plug-in reads. Each is told in one line; the plug-in on
// its own would take them as they are (a thread count it cannot read means
// every core to it, a smallest stroke size above the largest is painted).
#pragma once

#include "cli/Options.h"
#include "cli/Status.h"

namespace cli {

// Misused when --size gives a minimum above its maximum, or when
// CORVELLE_THREADS is set to anything but a number of threads from 1 to
// 256 and --threads does not replace it.
Status CheckRunSettings(const Options& options);

}  // namespace cli
