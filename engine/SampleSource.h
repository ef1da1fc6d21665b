// The pixels the attribute stage reads under and around a stroke: the host's
// input band in the final rendering, the before-screen in the preview, the
// overview in the editor's illustrations.
#pragma once

#include <cstdint>

// The byte order of a source buffer's pixels.
enum class SampleOrder {
    RedGreenBlue,  // the host's input band, 3 bytes per pixel
    BlueGreenRed,  // the preview's before-screen: blue, green, red, a fourth byte
};

// A buffer that shows part of the laid-out area. A stroke centred at (x, y)
// of the area reads column x - firstColumn, limited to 0 .. width - 1, of
// buffer row y - firstRow, limited to the buffer's rows. Reads around a
// stroke (the edge measure) are limited the same way, so a buffer that holds
// every row of the area within reach of its strokes reads as the whole area
// would. Not owned.
struct SampleSource {
    const std::uint8_t* pixels;  // the buffer's first row
    std::int32_t rowBytes;       // bytes from one row to the next
    std::int32_t bytesPerPixel;  // 3 or 4
    std::int32_t width;          // pixels per row
    std::int32_t rows;           // rows in the buffer
    std::int32_t firstRow;       // the area row that the buffer's first row shows
    SampleOrder order;
    std::int32_t firstColumn = 0;  // the area column that the buffer's first column shows
};

// The red, green and blue of buffer pixel (column, row), both already inside
// the buffer.
inline void ReadSourcePixel(const SampleSource& source, std::int32_t column, std::int32_t row, std::uint8_t rgb[3])
{
    const std::uint8_t* pixel = source.pixels + static_cast<std::int64_t>(row) * source.rowBytes
        + static_cast<std::int64_t>(column) * source.bytesPerPixel;
    const bool blueFirst = source.order == SampleOrder::BlueGreenRed;
    rgb[0] = blueFirst ? pixel[2] : pixel[0];
    rgb[1] = pixel[1];
    rgb[2] = blueFirst ? pixel[0] : pixel[2];
}

// The columns of a row the buffer really holds (its width, cut to what its
// row bytes can hold); 0 for a buffer that cannot be read.
inline std::int32_t UsableSourceColumns(const SampleSource& source)
{
    if (!source.pixels || source.bytesPerPixel < 3 || source.rows <= 0 || source.rowBytes <= 0)
        return 0;
    const std::int32_t fitting = source.rowBytes / source.bytesPerPixel;
    const std::int32_t columns = source.width < fitting ? source.width : fitting;
    return columns > 0 ? columns : 0;
}
