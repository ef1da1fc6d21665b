// The Color panel's illustration: at each sample a disc in the colour the
// engine would give a stroke there, the image's colour (or the style's stroke
// colour) varied in hue, saturation and lightness.
#pragma once

#include "editor/win32/SampleCartoon.h"

class ColorCartoon : public SampleCartoon {
public:
    using SampleCartoon::SampleCartoon;

protected:
    void DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image) override;
};
