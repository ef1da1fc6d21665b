#include "editor/CoverageDots.h"

#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/RealToInteger.h"

#include <cmath>

namespace {

constexpr double kPercent = 0.01;

// A random offset of up to `reach` pixels either way, scaled by a placement
// variation in percent.
double Displacement(std::int32_t random, std::int32_t reach, std::int32_t variation)
{
    return (static_cast<double>(random) / kRandMax * 2.0 - 1.0) * reach * (variation * kPercent);
}

// A dot position limited to a band around the picture: a placement
// variation far outside 0..100 (a hostile parameter block) throws dots off
// the picture, not past the limits of the arithmetic that draws them.
std::int32_t WithinReach(double position, std::int32_t side)
{
    const double lowest = -static_cast<double>(side);
    const double highest = 2.0 * side;
    return TruncateToInt32(position < lowest ? lowest : (position > highest ? highest : position));
}

}  // namespace

std::int32_t CoverageDotsPerSide(std::int32_t side, std::int32_t density)
{
    std::int32_t strokes = StrokeTotal(side, side, density);
    if (strokes > kMostCoverageStrokes)
        strokes = kMostCoverageStrokes;
    if (strokes <= 0)
        return 0;
    return static_cast<std::int32_t>(std::sqrt(static_cast<double>(strokes)));
}

std::vector<DotCentre> CoverageDots(RandomSequence& random, std::int32_t side, const ParameterBlock& params)
{
    std::vector<DotCentre> dots;
    const std::int32_t perSide = CoverageDotsPerSide(side, params.density);
    if (perSide <= 0)
        return dots;
    if (params.jitterFrames == 0)
        random.Seed(static_cast<std::uint32_t>(params.randomSeed));
    const std::int32_t cell = (side / perSide) / 2;
    const std::int32_t span = side - 2 * kCoverageMargin;
    dots.reserve(static_cast<std::size_t>(perSide) * static_cast<std::size_t>(perSide));
    for (std::int32_t row = 0; row < perSide; ++row) {
        for (std::int32_t column = 0; column < perSide; ++column) {
            const std::int32_t first = random.Rand();
            const std::int32_t second = random.Rand();
            const std::int32_t gridX = span * column / perSide + cell + kCoverageMargin;
            const std::int32_t gridY = span * row / perSide + cell + kCoverageMargin;
            dots.push_back(DotCentre{WithinReach(Displacement(first, cell, params.horizontalJitter) + gridX, side),
                                     WithinReach(Displacement(second, cell, params.verticalJitter) + gridY, side)});
        }
    }
    return dots;
}
