// The resampler's weight tables, one per filtered direction, in single
// precision.
//
// Reducing N source pixels to M: N entries, one per source pixel. With the
// ratio r = N / M and a running edge E starting at r, pixel k (right
// boundary P = k + 1) gets -1 when P < E (it lies wholly inside the current
// destination pixel), else P - E, the share that belongs to the next
// destination pixel, and E moves on by r.
//
// Enlarging N to M: ceil(M / 2) - 1 entries, for destination pixels 1 to
// ceil(M / 2) - 1 (the right half mirrors the left). Position x runs from
// step = (N - 1) / (M - 1) in steps of step; an entry is the fraction of x
// above its floor, or with cosine weights 1 - (cos(f × π) + 1) × 0.5.
#pragma once

#include <cstdint>

// Marks a source pixel that lies wholly inside one destination pixel.
constexpr float kInsideWeight = -1.0f;

enum class WeightShape { Linear, Cosine };

// Entries of the table for N → M.
std::int32_t WeightTableLength(std::int32_t sourceCount, std::int32_t destinationCount);

// The table in new pointer memory (free it with DisposePtr); null when the
// memory cannot be had or the counts are not positive and different.
float* BuildWeightTable(std::int32_t sourceCount, std::int32_t destinationCount, WeightShape shape);
