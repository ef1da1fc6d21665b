// The Opacity panel's illustration: at each sample a round dab in the colour
// the engine gives a stroke there, blended over the picture with the
// stroke's opacity, and outlined.
#pragma once

#include "editor/win32/SampleCartoon.h"

class OpacityCartoon : public SampleCartoon {
public:
    using SampleCartoon::SampleCartoon;

protected:
    void DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image) override;
};
