// The sample strokes of the panels' illustrations: the look the engine gives
// a stroke at a position of the image (its varied colour, opacity, angle and
// size), computed from gParams exactly as the preview and the final
// rendering compute it, over the image overview (the thumbnail).
#pragma once

#include "engine/StrokeAttributes.h"
#include "host/run/PreviewScreens.h"

#include <cstdint>

struct GraphicsPort;
struct ParameterBlock;

struct SampleStroke {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t opacity;     // 0..255
    std::uint8_t angleIndex;  // as the engine stores it
    double angleRadians;      // the direction before it became an index
    double size;              // a fraction 0..1 of the largest size
};

// Derives the engine values from `params` as a layout does (with the picture
// reads the three variation modes need) and reseeds the engine's generator
// with the style's seed unless Jitter Frames is set, so that every redraw
// shows the same samples.
void BeginSampleStrokes(const ParameterBlock& params);

// Samples of one picture: the overview world, locked for the sampler's life.
// Without a world the samples read black over an area of the fallback size.
class OverviewSampler {
public:
    OverviewSampler(GraphicsPort* world, std::int32_t fallbackWidth, std::int32_t fallbackHeight);
    ~OverviewSampler();
    OverviewSampler(const OverviewSampler&) = delete;
    OverviewSampler& operator=(const OverviewSampler&) = delete;

    // The area positions are fractions of.
    std::int32_t Width() const { return mWidth; }
    std::int32_t Height() const { return mHeight; }
    // The picture's colour at (x, y), limited to the picture.
    ThumbnailColor ColorAt(std::int32_t x, std::int32_t y) const;
    // The engine's stroke at (x, y): every random number a stroke draws, in
    // the engine's order.
    SampleStroke StrokeAt(std::int32_t x, std::int32_t y) const;

private:
    GraphicsPort* mWorld = nullptr;  // borrowed; locked while set
    SampleSource mSource{};
    std::int32_t mWidth;
    std::int32_t mHeight;
};

// An angle in radians as whole degrees, truncated toward zero (6.28 radians
// make the full turn, as in the engine's angle tables).
std::int32_t WholeDegrees(double radians);
