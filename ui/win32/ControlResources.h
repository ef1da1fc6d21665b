// What the window factories build buttons and sliders from: bitmap resource
// ids and the slider's range and layout options.
#pragma once

#include "resources/ControlPlaces.h"
#include "resources/PictureIds.h"

#include <cstdint>

// The two looks of a switchable slider.
enum class SliderLook { Disabled, Enabled };

// The five state pictures of a bitmap button (0 leaves a state without one).
struct ButtonImages {
    int up = 0;          // state 0
    int down = 0;        // state 1
    int offPressed = 0;  // state 2
    int onPressed = 0;   // state 3
    int disabled = 0;    // state 4
};

// A button's up and down looks as its state pictures.
constexpr ButtonImages ImagesOf(const picture::Pair& looks)
{
    ButtonImages images;
    images.up = looks.up;
    images.down = looks.down;
    return images;
}

// A push button of a window's table: its id, its top-left corner (it takes
// its picture's size) and its up and down pictures.
struct ButtonPlace {
    int id;
    places::Corner at;
    picture::Pair looks;
};

// What a slider is built from. Every slider of the editor has the same arrow
// pictures, the defaults here.
struct SliderImages {
    int decrementUp = picture::kSliderDecrement.up;
    int decrementDown = picture::kSliderDecrement.down;
    int incrementUp = picture::kSliderIncrement.up;
    int incrementDown = picture::kSliderIncrement.down;
    int thumb = 0;
    int track = 0;
};

struct SliderOptions {
    bool vertical = false;
    std::int32_t minimum = 0;
    std::int32_t maximum = 100;
    int endGap = 0;
    bool thumbAtEdge = false;
    bool scaled = false;
};
