// What a listener group tells: the editor windows (CVDialogWindowInterface)
// implement this to hear of a new current style.
//
// Listeners travel through the dispatcher as a StyleListener pointer in the
// first argument word of cAddListener and cRemoveListener; a window passes
// static_cast<StyleListener*>(this), never its own class pointer.
#pragma once

struct StyleRecord;

class StyleListener {
public:
    virtual ~StyleListener() = default;
    // The current style changed, in one field or as a whole.
    virtual void StyleModified(const StyleRecord& style) = 0;
};
