// Ties an arrow button of a slider to the slider: the button tells the link
// of every tracked move, and the link tells the slider, which steps its value
// while the arrow is held with the mouse inside it.
#pragma once

class WindowlessControl;

class SliderLink {
public:
    // Attaches itself to `button` (borrowed; the slider owns both).
    SliderLink(WindowlessControl* button, WindowlessControl* slider);
    // Detaches itself from the button.
    virtual ~SliderLink();
    SliderLink(const SliderLink&) = delete;
    SliderLink& operator=(const SliderLink&) = delete;

    // The button's tracked move, with whether the mouse is inside it.
    void Notify(bool inside);
    WindowlessControl* Button() const { return mButton; }

private:
    WindowlessControl* mButton;
    WindowlessControl* mSlider;
};
