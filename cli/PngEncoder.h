// Encodes a picture as a PNG file on several cores.
//
// A painting of tens of megapixels takes libpng's one-thread encoder far
// longer to write than the painting takes to paint. Here the rows are
// filtered in parallel, and the filtered data is compressed in slices, each
// by its own thread, then joined into the one zlib stream the format wants
// (every slice but the last ends on a byte boundary without ending the
// stream). Deflate looks only for runs of one byte, so no slice needs the
// one before as its dictionary. The file is an ordinary PNG: 8-bit RGB, or
// RGBA when the picture has transparency.
#pragma once

#include "cli/Picture.h"

#include <cstdint>
#include <vector>

namespace cli {

// The whole file; empty when memory ran out. `threads` is at least 1.
std::vector<std::uint8_t> EncodePng(const Picture& picture, int threads);

}  // namespace cli
