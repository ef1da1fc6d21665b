/*
 * Computes evenly spaced sample positions for a rectangle and can copy their fractions to shared
 * tables. LayoutSampleGrid decides which side is longer, fills that axis with the requested
 * samples and fits the other axis between equal margins. Fractions on both axes are relative to
 * the longer side, so one length turns them all into pixels. PublishGridFractions is a separate
 * step that the layout does not call.
 */
#include "ui/win32/SampleGrid.h"

#include "ui/win32/FrameworkState.h"

#include <cmath>

namespace {

// The margin on every edge, in units of the longer side, and both margins.
constexpr double kMargin = 0.07;
constexpr double kBothMargins = 2 * kMargin;

std::int16_t Position(double length, double fraction)
{
    return static_cast<std::int16_t>(static_cast<std::int32_t>(length * fraction));
}

// m rounded to the nearest integer, a fraction of exactly 0.5 rounding down.
int RoundHalfDown(double m)
{
    const double whole = std::trunc(m);
    return static_cast<int>(whole) + (m - whole > 0.5 ? 1 : 0);
}

void FillAxis(std::int16_t* positions, double* fractions, int count, double spacing, double start, double length)
{
    for (int i = 0; i < count; ++i) {
        fractions[i] = start + i * spacing;
        positions[i] = Position(length, fractions[i]);
    }
}

}  // namespace

SampleGrid LayoutSampleGrid(int width, int height, double sampleFraction, double stepFraction, int samples)
{
    SampleGrid grid;
    // This also keeps the ratio below from dividing by zero.
    if (width <= 0 || height <= 0)
        return grid;
    if (samples > kMaxGridSamples)
        samples = kMaxGridSamples;
    // A square uses the step fraction on both axes. The general path would space its second axis
    // (1 - 0.14) / 6 = 0.1433 apart instead of 0.142.
    if (width == height) {
        FillAxis(grid.columns, grid.columnFractions, samples, stepFraction, kMargin, width);
        FillAxis(grid.rows, grid.rowFractions, samples, stepFraction, kMargin, width);
        grid.rowCount = grid.columnCount = static_cast<std::int16_t>(samples);
        grid.longStep = grid.shortStep = Position(width, stepFraction);
        grid.sampleSize = Position(width, sampleFraction);
        return grid;
    }
    const double ratio = static_cast<double>(height) / width;
    const bool wide = ratio < 1.0;
    const double length = wide ? width : height;
    const double across = wide ? ratio : 1.0 / ratio;
    // For 200 x 120, across is 0.6 and 0.46 / 0.142 = 3.24 gives k = 3: four rows 0.1533 apart,
    // from fraction 0.07 to 0.53, with a short step of 30 pixels.
    const int k = RoundHalfDown((across - kBothMargins) / stepFraction);
    int shortCount = k + 1;
    double shortSpacing = 0.0;
    double shortStart = kMargin;
    if (k > 0) {
        shortSpacing = (across - kBothMargins) / k;
    } else {
        // Too thin for two samples with the margins: one, in the middle.
        shortCount = 1;
        shortStart = across / 2;
    }
    // The arrays hold seven entries; a step fraction smaller than the default could ask for more.
    if (shortCount > kMaxGridSamples)
        shortCount = kMaxGridSamples;

    // Columns run along the longer side when the rectangle is wide, rows when it is tall.
    std::int16_t* longPositions = wide ? grid.columns : grid.rows;
    double* longFractions = wide ? grid.columnFractions : grid.rowFractions;
    std::int16_t* shortPositions = wide ? grid.rows : grid.columns;
    double* shortFractions = wide ? grid.rowFractions : grid.columnFractions;
    FillAxis(longPositions, longFractions, samples, stepFraction, kMargin, length);
    FillAxis(shortPositions, shortFractions, shortCount, shortSpacing, shortStart, length);
    grid.columnCount = static_cast<std::int16_t>(wide ? samples : shortCount);
    grid.rowCount = static_cast<std::int16_t>(wide ? shortCount : samples);
    grid.longStep = Position(length, stepFraction);
    grid.shortStep = Position(length, shortSpacing);
    grid.sampleSize = Position(length, sampleFraction);
    return grid;
}

void PublishGridFractions(const SampleGrid& grid)
{
    // Unused entries are copied too, so their zeros replace what an earlier, larger grid left.
    for (int i = 0; i < kMaxGridSamples; ++i) {
        gColumnFractions[i] = grid.columnFractions[i];
        gRowFractions[i] = grid.rowFractions[i];
    }
}
