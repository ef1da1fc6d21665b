/*
 * Adds a second set of thumb and track pictures to a value slider and blocks tracking while it is
 * disabled. The base class holds the look on screen and mOtherLook holds the other; SetEnabled
 * trades them through ExchangeLook. Both constructors hand the enabled pictures to the base class
 * and then apply the requested look.
 */
#include "ui/win32/SwitchableSlider.h"

#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/GdiOwners.h"

namespace {

// Returns null both for id 0, which means no picture, and for a picture that did not load.
std::unique_ptr<Dib> LoadLookPicture(HWND parent, int id)
{
    if (id == 0)
        return nullptr;
    ui::WindowDC dc(parent);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    auto picture = std::make_unique<Dib>(instance, id, dc.Get());
    return picture->HasPicture() ? std::move(picture) : nullptr;
}

SliderLookPictures LoadLook(HWND parent, int thumbId, int trackId)
{
    SliderLookPictures look;
    look.thumb = LoadLookPicture(parent, thumbId);
    look.track = LoadLookPicture(parent, trackId);
    // Loaded a second time so that the copy is a separate Dib from the track.
    look.trackCopy = LoadLookPicture(parent, trackId);
    return look;
}

}  // namespace

SwitchableSlider::SwitchableSlider(HWND parent, const RECT& bounds, int id, const SliderImages& images,
                                   int disabledThumb, int disabledTrack, const SliderOptions& options,
                                   SliderLook look)
    : ValueSlider(parent, bounds, id, images, options), mOtherLook(LoadLook(parent, disabledThumb, disabledTrack))
{
    // mEnabled starts as true, matching the pictures given to the base class, so this swaps only
    // when the slider starts disabled.
    SetEnabled(look);
}

SwitchableSlider::SwitchableSlider(HWND parent, const RECT& bounds, int id, SliderPictures pictures,
                                   SliderLookPictures disabled, const SliderOptions& options, SliderLook look)
    : ValueSlider(parent, bounds, id, std::move(pictures), options), mOtherLook(std::move(disabled))
{
    SetEnabled(look);
}

void SwitchableSlider::SetEnabled(SliderLook look)
{
    const bool enabled = look == SliderLook::Enabled;
    // The swap is a plain toggle: repeating it for an unchanged look would bring the wrong
    // pictures back.
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    mOtherLook = ExchangeLook(std::move(mOtherLook));
}

void SwitchableSlider::TrackStart(POINT point)
{
    // The look is tested in each tracking call, not just at the start, so the base class stops
    // following the mouse as soon as the slider is disabled.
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
