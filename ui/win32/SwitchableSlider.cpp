#include "ui/win32/SwitchableSlider.h"

SwitchableSlider::SwitchableSlider(HWND parent, const RECT& bounds, int id, const SliderImages& images,
                                   int disabledThumb, int disabledTrack, const SliderOptions& options,
                                   SliderLook look)
    : ValueSlider(parent, bounds, id, images, options),
      mEnabledThumb(images.thumb),
      mEnabledTrack(images.track),
      mDisabledThumb(disabledThumb),
      mDisabledTrack(disabledTrack)
{
    SetEnabled(look);
}

void SwitchableSlider::SetEnabled(SliderLook look)
{
    const bool enabled = look == SliderLook::Enabled;
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    if (enabled)
        LoadTrackImages(mEnabledThumb, mEnabledTrack);
    else
        LoadTrackImages(mDisabledThumb, mDisabledTrack);
}

void SwitchableSlider::TrackStart(POINT point)
{
    if (mEnabled)
        ValueSlider::TrackStart(point);
}

void SwitchableSlider::TrackMove(POINT point, bool inside)
{
    if (mEnabled)
        ValueSlider::TrackMove(point, inside);
}

void SwitchableSlider::TrackEnd(POINT point, bool inside)
{
    if (mEnabled)
        ValueSlider::TrackEnd(point, inside);
}
