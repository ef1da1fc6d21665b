// The look of each stroke: its colour (the picture under its centre or the
// style's stroke colour, varied at random in hue, saturation and brightness),
// and its size, angle and opacity, each following the style's variation mode
// (constant, random between two values, radial from a centre, across, down,
// by the hue, saturation or brightness under the stroke, or by the picture's
// edges around it: EdgeField.h) plus a random
// variation. The order of the random draws is part of the behaviour: per
// stroke, size mode 2 (one), size variation (one, when not 0), opacity mode 2
// (one), opacity variation (one, when not 0), angle mode 2 (one), angle
// variation (one, always), colour (three, always).
//
// Everything reads the painting's gEngineValues (as its last layout derived
// them) and draws from the painting's generator (Random.h).
#pragma once

#include "engine/SampleSource.h"
#include "engine/StrokeList.h"

#include <cstdint>

struct EngineValues;
struct PaintingContext;

// Fills `red`, `green`, `blue`, `opacity`, `scale` and `angleIndex` of a
// stroke of a `width` × `height` area, and marks it culled when its scale
// comes out 0. A scale of 1 to 8 becomes 8. Needs the brush image for the
// scale (StrokeScaleForSize); without one every stroke is culled.
void ComputeStrokeAttributes(PaintingContext& painting, StrokeEntry& entry, const SampleSource& source,
                             std::int32_t width, std::int32_t height);
// The same with the stroke's random numbers drawn before, in the order the
// stroke takes them (DrawsPerStroke of them, values Rand returned), so that
// a worker can compute strokes whose numbers the host's thread drew.
void ComputeStrokeAttributes(const PaintingContext& painting, StrokeEntry& entry, const SampleSource& source,
                             std::int32_t width, std::int32_t height, const std::int16_t* drawn);
// How many random numbers one stroke's attributes take with the current
// engine values (the list in this header's first lines).
std::int32_t DrawsPerStroke(const EngineValues& values);

// All of ComputeStrokeAttributes but the scale: fills colour, opacity and
// angle index, draws every random number of the stroke, and returns its size
// as a fraction 0..1 of the largest size (the scale is taken from it). For
// the illustrations and for tests that must not depend on the brush image.
// `angleRadians`, when given, receives the stroke's direction (atan2, -pi..pi)
// before it became the angle index.
double ComputeStrokeLook(PaintingContext& painting, StrokeEntry& entry, const SampleSource& source,
                         std::int32_t width, std::int32_t height, double* angleRadians = nullptr);

// Varies a colour (red, green, blue) in place by the style's hue, saturation
// and brightness variations. The base colour is the style's stroke colour
// when useStrokeColor is 1, else `color` itself. Draws three random numbers
// and converts through HSV even when every variation is 0.
void VaryColor(PaintingContext& painting, std::uint8_t color[3]);

// scaledXs[i] = xs[i] × factor for i < xCount and scaledYs[i] = ys[i] ×
// factor for i < yCount, truncated and stored as 16-bit numbers. A count
// below 1 scales nothing.
void ScalePoints(const std::int16_t* xs, const std::int16_t* ys, std::int16_t* scaledXs, std::int16_t* scaledYs,
                 std::int16_t yCount, std::int16_t xCount, double factor);
