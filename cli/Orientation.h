// Turning a picture stored in one of EXIF's eight orientations upright, as
// a viewer shows it. A camera held on its side stores its picture as the
// sensor saw it and says how to turn it (orientation 6: turn it a quarter
// to the right); the tool paints the picture as it is meant to be seen.
#pragma once

#include "cli/Picture.h"

namespace cli {

// The EXIF orientations, by the numbers the tag holds.
enum class Orientation {
    Upright = 1,
    Mirrored = 2,             // left and right swapped
    UpsideDown = 3,           // turned half a turn
    MirroredUpsideDown = 4,   // top and bottom swapped
    Transposed = 5,           // mirrored about the diagonal from the top left
    TurnedLeft = 6,           // shown turned a quarter to the right
    Transversed = 7,          // mirrored about the diagonal from the top right
    TurnedRight = 8,          // shown turned a quarter to the left
};

// Turns the colour and the transparency of `picture`, stored in
// `orientation` (1 to 8; any other value is taken as upright), upright. The
// first four are done in place; the others swap width and height, and use
// one plane-sized temporary at a time.
void MakeUpright(Orientation orientation, Picture& picture);

}  // namespace cli
