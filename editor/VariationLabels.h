// The three labels of a variation panel (above value 1, value 2 and the
// variation), which name the quantity and say what each value means in the
// chosen mode: "Angle at Center Point...", ".. And at Edge:", "Angle
// Variation:" for the radial mode of the Angle panel, for example.
#pragma once

#include <cstddef>
#include <string>

struct VariationLabelTexts {
    std::string first;
    std::string second;
    std::string third;
};

// The longest label kept, in characters.
constexpr std::size_t kMaxLabelLength = 255;

// The labels for style mode `mode` (0 Constant Value .. 7 Image Lightness,
// 8 Image Edges) with `quantity` ("Angle", "Opacity" or "Size") in place of
// "%s". False, and `labels` left as it was, for a mode outside 0..8.
bool BuildVariationLabels(int mode, const char* quantity, VariationLabelTexts& labels);
