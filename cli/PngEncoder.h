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

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace cli {

// Takes the next `count` bytes of the file; false stops the encoder. It is
// called from one thread at a time, though not always the same one.
using PngWriter = std::function<bool(const std::uint8_t* bytes, std::size_t count)>;

// A chunk written whole between the header and the image data: a colour
// profile or metadata, its data as the format lays it out.
struct PngChunk {
    char type[4];
    std::vector<std::uint8_t> data;
};

enum class PngEncoding { Written, OutOfMemory, WriteFailed };

// Hands the whole file to `write` in order, each slice as soon as it and
// those before it are compressed, so that writing overlaps compressing and
// the file is never held whole. `threads` is at least 1. `chunks` follow
// the header. After a failure, what was written is a file cut short.
PngEncoding EncodePng(const Picture& picture, int threads, const PngWriter& write,
                      const std::vector<PngChunk>& chunks = {});

}  // namespace cli
