/*
 * Translates a face name, size and style flags into a LOGFONTA and keeps the one font made from
 * it.
 */
#include "ui/win32/FontHandle.h"

#include <cstring>

bool FontHandle::Create(const char* face, int size, unsigned styleFlags)
{
    // The old font goes first, so a failed creation leaves the handle empty.
    Delete();
    LOGFONTA description{};
    description.lfHeight = -size;
    description.lfWeight = (styleFlags & kFontBold) ? FW_BOLD : FW_DONTCARE;
    description.lfItalic = (styleFlags & kFontItalic) ? TRUE : FALSE;
    description.lfUnderline = (styleFlags & kFontUnderline) ? TRUE : FALSE;
    description.lfStrikeOut = (styleFlags & kFontStrikeOut) ? TRUE : FALSE;
    // The zeroed structure keeps its last byte as terminator when a long name is cut.
    if (face)
        std::strncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    mFont = CreateFontIndirectA(&description);
    return mFont != nullptr;
}

void FontHandle::Delete()
{
    if (mFont) {
        DeleteObject(mFont);
        mFont = nullptr;
    }
}
