// A numeric field that lets the window it sits in see every typed character
// first (the window's OnChar), so that panel shortcuts work while it has the
// focus.
#pragma once

#include "ui/win32/NumericField.h"

class DialogWindowX;

class LinkedNumericField : public NumericField {
public:
    // The field's parent window is `owner`'s window (borrowed).
    LinkedNumericField(DialogWindowX* owner, const RECT& bounds, int id, const char* initialText);

    // The owner's OnChar; 0 without an owner.
    int FilterChar(WPARAM character, LPARAM keyData) override;

    DialogWindowX* Owner() const { return mOwner; }

private:
    DialogWindowX* mOwner;
};
