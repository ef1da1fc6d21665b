// The Angle panel's illustration: at each sample an arrow head pointing the
// way the engine turns a stroke there, outlined in black and drawn again a
// little longer in white.
#pragma once

#include "editor/win32/SampleCartoon.h"

class AngleCartoon : public SampleCartoon {
public:
    using SampleCartoon::SampleCartoon;

protected:
    void DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image) override;
};
