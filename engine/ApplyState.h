// A painting's state of the final rendering (applying a style to the
// host's image): its flags, shared with the filter run, which starts and
// ends it, and with the brush image, which is sized for the style's
// largest stroke while it is set; where its bands start; and what the
// painting pass works with: the painting order, the workers and their
// memory. Made by the first step of an apply, released at finish.
#pragma once

#include "engine/PaintingOrder.h"
#include "engine/RowWorker.h"
#include "engine/WorkerPool.h"
#include "host/memory/HostAbi.h"

#include <cstdint>
#include <memory>

struct ApplyState {
    bool engineInitialised = false;  // set by the first step of an apply
    bool firstPassPending = true;    // the attribute pass has not run yet
    bool finalRendering = false;     // an apply is under way
    std::int16_t bandOrigin = 0;     // the top row of the filter rectangle
    host::HostRect firstBand{0, 0, 0, 0};  // restarts the painting pass
    // The first pass's band whose strokes are scanned, and the rows asked
    // for above and below it (cut at the filter rectangle) that the edge
    // measure reads: 0 unless a variation follows the image's edges, and
    // then inRect is the band widened by them.
    host::HostRect scanBand{0, 0, 0, 0};
    std::int32_t scanMargin = 0;

    PaintingOrder order;
    std::unique_ptr<WorkerPool> workers;
    // The painting memory of the workers that paint: as many as the memory
    // rule allows, at most the pool's size.
    std::unique_ptr<RowWorker[]> rowWorkers;
    std::int32_t paintingWorkers = 0;
};

