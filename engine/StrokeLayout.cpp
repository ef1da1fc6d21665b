#include "engine/StrokeLayout.h"

#include "engine/EdgeField.h"
#include "engine/PaintingContext.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/Rasterizer.h"
#include "engine/RealToInteger.h"
#include "engine/StrokeList.h"
#include "engine/StrokeSort.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Region bounds are cut to these fractions of the area. A region inside the
// area with a jitter of at most 100 percent never reaches them, so they
// change nothing there; they keep a hostile jitter from making the walk
// (practically) endless.
constexpr double kLowestBound = -1.0;
constexpr double kHighestBound = 2.0;

// The cell centres a walk visits, as fractions of the area (inclusive).
struct GridBounds {
    float xMin;
    float xMax;
    float yMin;
    float yMax;
};

// edge ÷ extent + widening, in double, cut and rounded to single once.
float RegionBound(std::int16_t edge, std::int32_t extent, double widening)
{
    double bound = static_cast<double>(edge) / extent + widening;
    if (bound < kLowestBound)
        bound = kLowestBound;
    if (bound > kHighestBound)
        bound = kHighestBound;
    return static_cast<float>(bound);
}

// The region's bounds widened by the largest displacement, so that cells
// whose centre lies outside the region but whose stroke can be displaced
// into it are visited.
GridBounds RegionBounds(const EngineValues& values, const QDRect& region, std::int32_t width, std::int32_t height,
                        float halfStepX, float halfStepY)
{
    const double reachX = static_cast<double>(halfStepX) * values.jitterX;
    const double reachY = static_cast<double>(halfStepY) * values.jitterY;
    return {RegionBound(region.left, width, -reachX), RegionBound(region.right, width, reachX),
            RegionBound(region.top, height, -reachY), RegionBound(region.bottom, height, reachY)};
}

bool StrictlyInside(const QDRect& region, std::int16_t x, std::int16_t y)
{
    return region.left < x && x < region.right && region.top < y && y < region.bottom;
}

// The first visited centre: from the half step, whole steps until the bound.
double FirstCentre(float halfStep, float step, float bound)
{
    const double limit = bound;
    double centre = halfStep;
    while (centre < limit)
        centre += static_cast<double>(step);
    return centre;
}

// The number of centres first, first + step, ... that do not exceed bound.
std::int64_t CentresUpTo(double first, float step, float bound)
{
    std::int64_t count = 0;
    const double limit = bound;
    for (double centre = first; centre <= limit; centre += static_cast<double>(step))
        ++count;
    return count;
}

bool GridTooLarge(const StrokeGrid& grid)
{
    return static_cast<double>(grid.columns) * static_cast<double>(grid.rows) > kMaxStrokeCapacity;
}

// No density the coverage control can set gives more than 2.25 cells per
// pixel (the most, on a 1 x 1 area; 0.5 on large ones), and the quick
// preview's 200 strokes give at most a few hundred cells. A style's stroke
// count on a small image gives about that count times the image's aspect
// (a factory style on a 4 x 4 image: 14 000 cells). Far more only comes from
// a density meant for a far smaller image than the area, which a host gives
// when its selection is larger than its image: such a layout is kept to 4
// cells per pixel and to a few more than the control's largest density
// gives on the area.
constexpr double kMostCellsPerPixel = 4.0;
constexpr double kLeastCellLimit = 16384.0;
constexpr std::int32_t kLargestControlDensity = 99999;
constexpr double kDensityStep = 0.9;

double GridCells(std::int32_t width, std::int32_t height, std::int32_t density)
{
    const StrokeGrid grid = GridFor(width, height, density);
    return static_cast<double>(grid.columns) * static_cast<double>(grid.rows);
}

double CellLimit(std::int32_t width, std::int32_t height)
{
    const double perPixel = kMostCellsPerPixel * width * height;
    const double beyondControl = GridCells(width, height, kLargestControlDensity) + kLeastCellLimit;
    return std::max(std::min(perPixel, beyondControl), kLeastCellLimit);
}

// The density, brought down until its grid fits the cell limit, so that the
// strokes stay in proportion to the area and the layout and its sorts stay
// short. Densities within that are returned unchanged.
std::int32_t LimitedDensity(std::int32_t width, std::int32_t height, std::int32_t density)
{
    const double limit = CellLimit(width, height);
    double cells = GridCells(width, height, density);
    if (!(cells > limit))
        return density;
    // Cells grow about in proportion to the density: scale it down, then
    // step down until the grid fits. The largest coverage setting always
    // fits, so the density is never brought below it.
    const std::int32_t floor = std::min(density, kLargestControlDensity);
    density = std::max(TruncateToInt32(density * (limit / cells)), floor);
    while (density > floor && (cells = GridCells(width, height, density)) > limit)
        density = std::max(TruncateToInt32(density * kDensityStep), floor);
    return density < 1 ? 1 : density;
}

// Visits the cells of the grid within the bounds, row by row, and adds their
// strokes. Returns kStrokeListUnavailable when the list cannot be allocated.
Result LayGrid(PaintingContext& painting, std::int32_t width, std::int32_t height, std::int32_t density,
               const QDRect* region)
{
    const StrokeGrid grid = GridFor(width, height, density);
    // A grid too large for any list fails like a list that cannot be had
    // (before the walk, which could otherwise run for hours).
    if (GridTooLarge(grid))
        return kStrokeListUnavailable;

    const float stepX = 1.0f / grid.columns;
    const float stepY = 1.0f / grid.rows;
    const float halfStepX = stepX * 0.5f;
    const float halfStepY = stepY * 0.5f;
    const GridBounds bounds =
        region ? RegionBounds(painting.gEngineValues, *region, width, height, halfStepX, halfStepY) : GridBounds{0.0f, 1.0f, 0.0f, 1.0f};
    const double jitterX = painting.gEngineValues.jitterX;
    const double jitterY = painting.gEngineValues.jitterY;
    RandomSequence& random = painting.random;

    const double firstX = static_cast<float>(FirstCentre(halfStepX, stepX, bounds.xMin));
    const double firstY = FirstCentre(halfStepY, stepY, bounds.yMin);
    const double xMax = bounds.xMax;
    const double yMax = bounds.yMax;
    if (yMax < firstY)
        return Result::kNoError;
    for (double y = firstY; y <= yMax; y += static_cast<double>(stepY)) {
        for (double x = firstX; x <= xMax; x += static_cast<double>(stepX)) {
            // The first draw of a cell displaces across, the second down.
            const std::int16_t strokeX = TruncateToInt16(width * (x + random.Sign() * static_cast<double>(halfStepX) * jitterX) + 0.5);
            const std::int16_t strokeY = TruncateToInt16(height * (y + random.Sign() * static_cast<double>(halfStepY) * jitterY) + 0.5);
            if (region && !StrictlyInside(*region, strokeX, strokeY))
                continue;
            if (Failed(AddStroke(painting.gStrokes, strokeX, strokeY, width, height, density)))
                return kStrokeListUnavailable;
        }
    }
    return Result::kNoError;
}

}  // namespace

Result LayoutStrokes(PaintingContext& painting, std::int32_t width, std::int32_t height, std::int32_t density,
                     const QDRect* region, Result callResult, WorkerPool* workers)
{
    DeriveEngineValues(painting.gParams, painting.gEngineValues);
    if (painting.gParams.jitterFrames == 0)
        painting.random.Seed(painting.gEngineValues.seed);
    const std::int32_t laidDensity = width > 0 && height > 0 ? LimitedDensity(width, height, density) : density;
    // An empty area has no cells (and its fractions would divide by zero);
    // a call that has already failed visits none.
    if (width > 0 && height > 0 && !Failed(callResult)) {
        const Result result = LayGrid(painting, width, height, laidDensity, region);
        if (Failed(result))
            return result;
    }
    const Result sorted = SortStrokesByRow(painting.gStrokes, workers);
    if (Failed(sorted))
        return sorted;
    NotePictureNeeds(painting.gEngineValues);
    painting.gEngineValues.edgeRadius = EdgeRadiusFor(width, height, laidDensity);
    SetRowLimit(painting, width, height);
    return Result::kNoError;
}

std::int64_t WholeAreaCells(std::int32_t width, std::int32_t height, std::int32_t density)
{
    if (width <= 0 || height <= 0)
        return 0;
    const StrokeGrid grid = GridFor(width, height, density);
    if (GridTooLarge(grid))
        return static_cast<std::int64_t>(kMaxStrokeCapacity) + 1;
    const float stepX = 1.0f / grid.columns;
    const float stepY = 1.0f / grid.rows;
    return CentresUpTo(stepX * 0.5f, stepX, 1.0f) * CentresUpTo(stepY * 0.5f, stepY, 1.0f);
}

void ShuffleStrokes(PaintingContext& painting)
{
    StrokeList& strokes = painting.gStrokes;
    if (!strokes.entries || strokes.count <= 0)
        return;
    const auto count = static_cast<std::uint32_t>(strokes.count);
    for (std::uint32_t round = 0; round < count; ++round) {
        const std::uint32_t a = static_cast<std::uint32_t>(painting.random.Rand()) % count;
        const std::uint32_t b = static_cast<std::uint32_t>(painting.random.Rand()) % count;
        if (a != b)
            std::swap(strokes.entries[a], strokes.entries[b]);
    }
}
