// What the brush image needs of a brush object: a full-size 8-bit DIB that
// can be (re)loaded without asking the user, and handed over. The brush
// objects of the editor's slots implement it.
#pragma once

#include "platform/Platform.h"

class BrushSource {
public:
    virtual ~BrushSource() = default;

    // Whether the full-size bitmap is present.
    virtual bool HasFullBitmap() const = 0;
    // (Re)loads the full-size bitmap from the brush's resource or file,
    // without a file dialog; leaves it absent when that fails.
    virtual void LoadFullBitmap() = 0;
    // The full-size bitmap: a packed DIB in a movable block, or null.
    virtual platform::MemoryBlock FullBitmap() const = 0;
    // The brush offscreen has taken the DIB over and will free it: the brush
    // must neither free nor use it from now on.
    virtual void ReleaseFullBitmapOwnership() = 0;
};
