// The image resampler: scales a rectangle of interleaved pixels (1 to 255
// bytes each, every byte an independent 8-bit channel) to another width and
// height, reaching both pictures only through line callbacks, so that it
// works on any buffer layout.
//
// The two directions are scaled separately: each needed source row is
// scaled horizontally once into a line buffer, and the scaled rows are then
// combined vertically. Nearest neighbour, or filtered: enlarging
// interpolates linearly (or with cosine weights) between the two nearest
// source pixels, mapping the first and last pixels of a line onto each
// other; reducing averages the source pixels over each destination pixel's
// area, with partial weights at the edges.
//
// Destination rows come out top to bottom, except when enlarging filtered in
// the vertical direction: then first, last, second, second-to-last, and so
// on toward the middle. After each destination row lineDone (when given) is
// called for it, then abort (when given).
#pragma once

#include <cstdint>

enum ResampleMode : std::int16_t {
    kResampleNothing = 0,
    kResampleNearest = 1,
    kResampleLinear = 2,  // filtered, linear interpolation when enlarging
    kResampleCosine = 3,  // filtered, cosine interpolation when enlarging
};

enum ResampleResult : std::int16_t {
    kResampleDone = 0,              // also for mode 0, modes above 3 and a stop by abort
    kResampleNoLineFunction = 3,    // getSourceLine or getDestinationLine missing
    kResamplePixelSize = 4,         // pixel size outside 1..255
    kResampleStoppedByLineDone = 5,
    kResampleNoSourceLine = 6,      // getSourceLine returned none
    kResampleNoDestinationLine = 7, // getDestinationLine returned none
    kResampleOutOfMemory = 8,       // a weight table or line buffer
};

// The address of row `row` of a picture, or null.
using ResampleLineFunction = std::uint8_t* (*)(std::int32_t row, void* data);
// Called with each finished destination line; nonzero stops the call.
using ResampleLineDone = std::int32_t (*)(std::uint8_t* line, std::int32_t row, void* destinationData);
// Nonzero stops the call (with result 0).
using ResampleAbort = std::int32_t (*)();

// Scales sourceWidth × sourceHeight pixels from sourceRow on to
// destinationWidth × destinationHeight from destinationRow on. The two
// first-column arguments are accepted and ignored: a line address is the
// line's column 0. Rows passed to getSourceLine count from sourceRow, except
// in the nearest reduction, whose source row is trunc((destinationRow + i) ×
// (sourceHeight / destinationHeight) + 0.5) for destination row i. A size
// below 1 does nothing (result 0). Everything allocated is freed before
// returning; destination rows already written stay written.
std::int16_t ResampleImage(std::int32_t sourceColumn, std::int32_t sourceRow, std::int32_t sourceWidth,
                           std::int32_t sourceHeight, std::int32_t destinationColumn, std::int32_t destinationRow,
                           std::int32_t destinationWidth, std::int32_t destinationHeight, std::int32_t pixelBytes,
                           ResampleLineFunction getSourceLine, ResampleLineFunction getDestinationLine,
                           std::int16_t mode, ResampleLineDone lineDone, void* sourceData, void* destinationData,
                           ResampleAbort abort);
