/*
 * Registers itself on a button and forwards the button's tracked moves to a slider.
 */
#include "ui/win32/SliderLink.h"

#include "ui/win32/WindowlessControl.h"

SliderLink::SliderLink(WindowlessControl* button, WindowlessControl* slider) : mButton(button), mSlider(slider)
{
    if (mButton)
        mButton->SetLink(this);
}

SliderLink::~SliderLink()
{
    // A different link set on the button in the meantime is left in place.
    if (mButton && mButton->GetLink() == this)
        mButton->SetLink(nullptr);
}

void SliderLink::Notify(bool inside)
{
    if (mSlider)
        mSlider->OnLinkEvent(this, inside);
}
