/*
 * Builds the weight tables of the resampler. The builder checks the counts, takes zeroed memory
 * and hands it to the reducing or the enlarging fill; both carry running sums from entry to entry,
 * so entries must be computed in order. The caller owns the table.
 */
#include "engine/WeightTable.h"

#include "host/memory/Handles.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;

void FillReducingTable(float* table, std::int32_t sourceCount, std::int32_t destinationCount)
{
    const float ratio = static_cast<float>(sourceCount) / static_cast<float>(destinationCount);
    float edge = ratio;
    for (std::int32_t k = 0; k < sourceCount; ++k) {
        const float boundary = static_cast<float>(k + 1);
        // For 5 to 2 pixels the ratio is 2.5: boundaries 1 and 2 give -1, 3 gives 0.5 and moves
        // the edge to 5, 4 gives -1 and 5 gives 0. As the ratio exceeds 1, a pixel needs at most
        // one edge step.
        if (boundary < edge) {
            table[k] = kInsideWeight;
        } else {
            table[k] = boundary - edge;
            edge += ratio;
        }
    }
}

void FillEnlargingTable(float* table, std::int32_t length, std::int32_t sourceCount, std::int32_t destinationCount,
                        WeightShape shape)
{
    const double step = static_cast<double>(sourceCount - 1) / static_cast<double>(destinationCount - 1);
    double position = step;
    double floor = 0.0;
    double boundary = floor + 1.0;
    for (std::int32_t k = 0; k < length; ++k) {
        // The step is below 1 when enlarging, so one test per entry keeps up with the position.
        // For 3 to 5 pixels the step is 0.5 and the linear entries are 0.5 and 0.
        if (boundary <= position) {
            floor += 1.0;
            boundary += 1.0;
        }
        const double fraction = position - floor;
        table[k] = shape == WeightShape::Cosine ? static_cast<float>(1.0 - (std::cos(fraction * kPi) + 1.0) * 0.5)
                                                : static_cast<float>(fraction);
        position += step;
    }
}

}  // namespace

std::int32_t WeightTableLength(std::int32_t sourceCount, std::int32_t destinationCount)
{
    if (destinationCount < sourceCount)
        return sourceCount;
    return (destinationCount + 1) / 2 - 1;
}

float* BuildWeightTable(std::int32_t sourceCount, std::int32_t destinationCount, WeightShape shape)
{
    if (sourceCount < 1 || destinationCount < 1 || sourceCount == destinationCount)
        return nullptr;
    const std::int32_t length = WeightTableLength(sourceCount, destinationCount);
    // Enlarging to 2 pixels needs no entries; one is still allocated, so that null keeps meaning
    // failure.
    const std::int64_t bytes = static_cast<std::int64_t>(length > 0 ? length : 1) * sizeof(float);
    if (bytes > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    float* table = reinterpret_cast<float*>(NewPtrClear(static_cast<std::int32_t>(bytes)));
    if (!table)
        return nullptr;
    if (destinationCount < sourceCount)
        FillReducingTable(table, sourceCount, destinationCount);
    else
        FillEnlargingTable(table, length, sourceCount, destinationCount, shape);
    return table;
}
