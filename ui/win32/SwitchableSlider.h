// A value slider that can switch between an enabled and a disabled look.
// While disabled it neither moves nor steps (arrow presses arrive through the
// slider, so the arrows rest too); a click inside still notifies the window
// of the unchanged value.
#pragma once

#include "ui/win32/ValueSlider.h"

class SwitchableSlider : public ValueSlider {
public:
    // `images.thumb` and `images.track` are the enabled look; a slider that
    // starts disabled loads the disabled look at once.
    SwitchableSlider(HWND parent, const RECT& bounds, int id, const SliderImages& images, int disabledThumb,
                     int disabledTrack, const SliderOptions& options, SliderLook look);
    // The same with loaded pictures: `pictures` holds the enabled look,
    // `disabled` the other one.
    SwitchableSlider(HWND parent, const RECT& bounds, int id, SliderPictures pictures, SliderLookPictures disabled,
                     const SliderOptions& options, SliderLook look);

    void TrackStart(POINT point) override;
    void TrackMove(POINT point, bool inside) override;
    void TrackEnd(POINT point, bool inside) override;

    // Shows the thumb and track of the new look; the arrows keep theirs and
    // nothing is redrawn. Nothing happens when the look is unchanged.
    void SetEnabled(SliderLook look);
    bool IsEnabled() const { return mEnabled; }

private:
    bool mEnabled = true;
    // The look not shown now (both looks stay loaded).
    SliderLookPictures mOtherLook;
};
