// How large an image the tool decodes. Each reader checks the size a header
// gives before it allocates anything, so that a small file that describes a
// huge picture is refused instead of taking the machine's memory: against
// the limits below, and against what the file's bytes can hold at most.
#pragma once

#include "cli/Status.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace cli {

// The filter interface addresses pixels with 16-bit coordinates.
constexpr std::int64_t kMaxImageSide = 30000;

// A picture's size in pixels.
struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint64_t Pixels() const { return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height); }
};

struct ImageLimits {
    std::uint64_t maxPixels;
    bool fromOption;  // --max-pixels set it, rather than the free memory
    // When set, the reader stops at the size check and leaves the size its
    // header gives here, allocating nothing (ReadImageSize).
    PictureSize* sizeOnly = nullptr;
};

// The default: what a share of the memory now available holds at the bytes
// a painting needs per pixel (the image, its transparency, the decoders'
// rows and the plug-in's bands and strokes).
ImageLimits DefaultImageLimits();

// Fails, naming the file and the limit, when a width × height picture
// passes a side limit or the pixel limit. With limits.sizeOnly, keeps the
// size there and stops the reader (a failure without a message).
Status CheckImageSize(const std::string& path, std::int64_t width, std::int64_t height, const ImageLimits& limits);

// The bytes of the file the stream reads when it is a file on disk; none for
// a pipe or a terminal.
std::optional<std::uint64_t> FileBytes(std::FILE* file);

// Fails, naming the file, when a width × height picture whose data takes at
// least `leastBytes` of a file is declared by a file of fewer bytes (none:
// not known, passes).
Status CheckFileHoldsPicture(const std::string& path, std::int64_t width, std::int64_t height,
                             std::uint64_t leastBytes, std::optional<std::uint64_t> fileBytes);

}  // namespace cli
