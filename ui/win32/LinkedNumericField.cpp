/*
 * Parents the field to the owner's window and hands typed characters to its OnChar; without an
 * owner the parent is null.
 */
#include "ui/win32/LinkedNumericField.h"

#include "ui/win32/DialogWindowX.h"

LinkedNumericField::LinkedNumericField(DialogWindowX* owner, const RECT& bounds, int id, const char* initialText)
    : NumericField(owner ? owner->GetHandle() : nullptr, bounds, id, initialText), mOwner(owner)
{
}

int LinkedNumericField::FilterChar(WPARAM character, LPARAM keyData)
{
    return mOwner ? mOwner->OnChar(character, keyData) : 0;
}
