// The final rendering's engine side: the host's image painted band by band
// through the host's buffers. The run (host/run) drives it: it hands over
// the filter area, each call's band buffers and the host's abort and
// progress callbacks, and turns the results into the host's rectangles and
// messages.
//
// The first pass visits the bands that hold stroke centres and computes
// every stroke's attributes from the input pixels there; then the painting
// order is computed once; the painting pass paints every band from the top,
// its rows shared out among the apply's workers, each row with all strokes
// that cross it, and hands it back. Painting happens in the host's input
// buffer; the output buffer serves as the coverage row of Over and Under
// before it receives the pixels, so no image-sized buffer of the plug-in's
// own is needed.
#pragma once

#include "engine/HostCallbacks.h"
#include "host/memory/Geometry.h"
#include "host/memory/Result.h"

#include <cstdint>

struct PaintingContext;

// One of the host's two buffers (input or output) for the current band.
struct BandDescriptor {
    std::int32_t rowBytes;
    std::int32_t width;       // the filter rectangle's width
    std::int32_t rows;        // rows in this band
    std::int32_t lastColumn;
    std::int32_t lastRow;     // the band's last row, counted from the band origin
    std::uint8_t* pixels;     // 3 bytes per pixel
    // Rows the buffer holds above the band's first row and below its last
    // (the first pass's margin for the edge measure); pixels points at the
    // band's first row.
    std::int32_t rowsAbove = 0;
    std::int32_t rowsBelow = 0;
};

// The band [top, bottom) of the host's image (rows of the image), for a
// filter rectangle `width` wide whose top row is `origin`.
BandDescriptor DescribeBand(std::int32_t top, std::int32_t bottom, void* pixels, std::int32_t rowBytes,
                            std::int32_t width, std::int32_t origin);
// A buffer that is there and holds whole rows of the band: a host that hands
// over less gets no painting (the apply stops rather than write outside it).
bool IsUsable(const BandDescriptor& band);

// How the first step of an apply went.
enum class ApplyStartOutcome {
    Started,
    NoMemoryForBands,  // not even one row fits the free memory
    NoBrushImage,      // the brush image could not be made (memory ran out)
    NoStrokeList,      // the layout could not allocate the stroke list
    NoWorkers,         // not one worker thread could be started
    WorkerFailed,      // a worker of the layout's sort failed (memory ran out)
};

struct ApplyStart {
    ApplyStartOutcome outcome;
    std::int32_t bandHeight;  // rows of every band but the last
};

// The first step of an apply over a `width` × `height` filter rectangle:
// sizes the bands from the free memory (60 percent of what is left after the
// stroke list, never more than the height less two), starts the apply's
// `threads` workers and lays out the strokes (or derives the engine values
// alone at density 0). Sets the apply's flags as it goes.
ApplyStart StartApply(PaintingContext& painting, std::int32_t width, std::int32_t height, std::int32_t density,
                      std::int32_t threads);

// The first pass's margin: the rows above and below a band that the edge
// measure of its strokes reads, so that it measures as over the whole image
// at any band height. None unless a variation follows the image's edges.
// Known once the strokes are laid out.
std::int32_t FirstPassMargin(const PaintingContext& painting, std::int32_t density);

// The first pass over one band: the attributes of the strokes centred in it
// (the input holds the band's margin rows around it, rowsAbove and
// rowsBelow).
struct BandScan {
    std::int32_t advance;  // rows to move on (0: no stroke left, or stopped)
    // kNoError, kStopped when the host's abort callback said stop, or
    // kOutOfMemory when a worker failed (its memory ran out)
    Result result;
};
BandScan ScanBand(PaintingContext& painting, const BandDescriptor& input, const QDRect& area, std::int32_t width, std::int32_t height,
                  const HostCallbacks& callbacks);

// The end of the first pass: strokes the pass never reached are culled, the
// list is sorted by top, the painting order is computed and the workers'
// memory set aside, all before any pixel changes. Returns kNoError, kStopped
// when the host's abort callback said stop, or kOutOfMemory when the memory
// cannot be had (or a worker of the sort or of the painting order failed).
Result EndFirstPass(PaintingContext& painting, const QDRect& area, const HostCallbacks& callbacks);

// The painting pass over one band: every row prepared (red and blue
// exchanged, the background, the coverage row), painted and finished into
// the output, shared out among the workers. Meanwhile this thread asks the
// host's abort callback and reports progress as (rows painted, rows of the
// area) every few rows and at least every kCancelPollInterval; (0, total) at
// the start of the pass and (total, total) at its end. Returns kNoError,
// kStopped when the host said stop (the band is not finished), or
// kOutOfMemory (the workers' memory is missing or a worker failed; the band
// is not finished either).
Result PaintBand(PaintingContext& painting, const BandDescriptor& input, const BandDescriptor& output,
                 const QDRect& area, const HostCallbacks& callbacks);

// Releases what an apply built: the painting order, the workers' memory and
// the workers, and the stroke list. Clears the apply's flags for the next run.
void ReleaseApply(PaintingContext& painting);
