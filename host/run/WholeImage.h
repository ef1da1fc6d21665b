// The filter area at full resolution, for the Large Preview: fetched from the
// host once, in bands, when that window first opens, through UI stage 9
// (kStageWholeImageRequested) with the output rectangle kept empty, so that
// nothing is written back. The preview region of the main window and the
// final rendering are not touched by it.
#pragma once

#include "host/memory/HostAbi.h"
#include "host/memory/Result.h"

#include <cstdint>
#include <vector>

struct WholeImage {
    enum class State { Fetching, Complete, Failed };

    std::int32_t width = 0;   // the filter rectangle's
    std::int32_t height = 0;
    std::int32_t rowsStored = 0;
    State state = State::Fetching;
    // Red, green, blue as the host delivers them, rows of 3 × width bytes.
    std::vector<std::uint8_t> pixels;

    std::int32_t RowBytes() const { return width * 3; }
    const std::uint8_t* Row(std::int32_t row) const
    {
        return pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(RowBytes());
    }
};

// The most bytes the host is asked for at once.
constexpr std::int32_t kWholeImageBandBytes = 4 * 1024 * 1024;

// Makes gWholeImage for the filter rectangle and asks the host for its first
// band (outRect empty). Returns kNoError, or kOutOfMemory when the picture
// cannot be had: gWholeImage is then Failed and nothing is asked.
Result BeginWholeImage(host::FilterRecord& record);

// Stores the band the host delivered and asks for the next one; the state
// afterwards: Fetching while bands remain, Complete after the last, Failed
// when the host handed over no pixels or rows too short for the band (the
// pixels are then let go).
WholeImage::State StoreWholeImageBand(host::FilterRecord& record);

// Lets the picture go (finish).
void ReleaseWholeImage();
