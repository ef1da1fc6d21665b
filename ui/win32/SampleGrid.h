// Where an illustration places its sample strokes: up to 7 columns and 7 rows
// over a rectangle, with a margin of 0.07 of the longer side on every edge,
// 7 samples along the longer side spaced by the step fraction and as many
// along the shorter side as fit with the same margins.
//
// Positions are measured in units of the longer side L: a sample at fraction
// f lies at trunc(L * f). Along the shorter side (its length c * L), m =
// (c - 0.14) / step rounded half down gives k, and k + 1 samples are spaced
// (c - 0.14) / k apart. A rectangle thinner than about 0.21 of its length
// gives k = 0, where that spacing is undefined: such a rectangle gets one
// sample across, centred on the shorter side, and a short step of 0.
#pragma once

#include <cstdint>

constexpr int kMaxGridSamples = 7;
constexpr double kSampleFraction = 0.0525;
constexpr double kStepFraction = 0.142;

struct SampleGrid {
    std::int16_t columns[kMaxGridSamples] = {};
    std::int16_t rows[kMaxGridSamples] = {};
    double columnFractions[kMaxGridSamples] = {};
    double rowFractions[kMaxGridSamples] = {};
    std::int16_t rowCount = 0;
    std::int16_t columnCount = 0;
    std::int16_t sampleSize = 0;
    std::int16_t longStep = 0;
    std::int16_t shortStep = 0;
};

// The grid for a width x height rectangle; an empty rectangle gives an empty
// grid (no rows, no columns).
SampleGrid LayoutSampleGrid(int width, int height, double sampleFraction = kSampleFraction,
                            double stepFraction = kStepFraction, int samples = kMaxGridSamples);

// Copies the grid's fractions into the shared tables.
void PublishGridFractions(const SampleGrid& grid);
