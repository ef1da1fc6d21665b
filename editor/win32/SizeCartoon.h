// The Size panel's illustration: at each sample whose stroke has a size, a
// ring as large as that stroke would be on the image, scaled down with the
// picture.
#pragma once

#include "editor/win32/SampleCartoon.h"

class SizeCartoon : public SampleCartoon {
public:
    using SampleCartoon::SampleCartoon;

protected:
    void DrawSample(HDC dc, const OverviewSampler& sampler, POINT at, POINT image) override;
};
