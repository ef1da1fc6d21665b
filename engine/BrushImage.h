// The one brush image every stroke is drawn from: the current brush's 8-bit
// mask, enlarged once when it is smaller than the largest stroke of the run.
#pragma once

#include <cstdint>

struct BrushImage {
    std::int16_t width = 0;   // pixels
    std::int16_t height = 0;  // pixels
    std::uint8_t* pixels = nullptr;  // width × height bytes, top row first, stride = width
};

// Null until the first brush image is made; freed when the run ends.
extern BrushImage* gBrushImage;

// The factor by which the rasterizer scales the brush image for a stroke of
// size value `sizeValue` (0..99999). Requires gBrushImage.
double StrokeScaleForSize(std::int32_t sizeValue);
