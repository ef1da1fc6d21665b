// Where the coverage panel's illustration puts its dots: a k by k grid of
// stroke positions over a square picture, each moved at random by the
// style's horizontal and vertical placement variations, the way the stroke
// layout places strokes. k is the square root of the number of strokes the
// density gives for the picture, limited so that at most 26 by 26 dots are
// drawn.
#pragma once

#include <cstdint>
#include <vector>

class RandomSequence;

struct ParameterBlock;

// The most strokes the illustration stands for (26 by 26 dots).
constexpr std::int32_t kMostCoverageStrokes = 700;
// Pixels from the picture's edge to the first grid line.
constexpr std::int32_t kCoverageMargin = 5;

struct DotCentre {
    std::int32_t x;
    std::int32_t y;
};

// The dots for a square picture `side` pixels wide, row by row, from the
// density, the placement variations, the seed and Jitter Frames of `params`.
// Reseeds the engine's generator with the seed unless Jitter Frames is set,
// then draws two numbers a dot. No dots for a density that gives no strokes.
// Dots stay within one picture width of the picture, whatever the block's
// variations.
std::vector<DotCentre> CoverageDots(RandomSequence& random, std::int32_t side, const ParameterBlock& params);

// k: the dots along each side for a picture `side` pixels wide at `density`.
std::int32_t CoverageDotsPerSide(std::int32_t side, std::int32_t density);
