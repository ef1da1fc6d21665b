// The free memory that makes the band renderer ask for bands of a given
// height, for tests that apply in bands of their choosing (programs that
// link the engine: the native tests and the Win32 test programs).
#pragma once

#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"

#include <cmath>
#include <cstdint>

// For `block` (its density taken from its stroke count on the image) on a
// width × height image filtered whole.
inline std::uint64_t FreeMemoryForBands(int rows, const ParameterBlock& block, int width, int height)
{
    const std::int32_t density =
        DensityFromCount(static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height), block.strokeCount);
    const std::int64_t need = EstimateMemory(density, ActiveStrokes::Included, width, height);
    const auto rowsOfMemory = static_cast<std::uint64_t>(std::ceil(rows / 0.6));
    return static_cast<std::uint64_t>(need) + rowsOfMemory * 3u * static_cast<std::uint64_t>(width);
}
