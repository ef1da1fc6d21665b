// The variation modes by their short names, as the factory style descriptions
// and the tool's options write them: index i is style mode i (block mode
// i + 1). "edges" is the Image Edges mode.
#pragma once

constexpr int kVariationModeCount = 9;

constexpr const char* kVariationModeNames[kVariationModeCount] = {
    "constant", "random", "radial", "horizontal", "vertical", "hue", "saturation", "brightness", "edges",
};
