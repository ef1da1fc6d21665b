// What the window factories build buttons and sliders from: bitmap resource
// ids and the slider's range and layout options.
#pragma once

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

// A push button of a window's table: its id, its top-left corner (it takes
// its picture's size) and its up and down pictures.
struct ButtonPlace {
    int id;
    int x;
    int y;
    int up;
    int down;
};

// What a slider is built from. Every slider of the editor has the same arrow
// pictures, the defaults here.
struct SliderImages {
    int decrementUp = 216;
    int decrementDown = 217;
    int incrementUp = 218;
    int incrementDown = 219;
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
