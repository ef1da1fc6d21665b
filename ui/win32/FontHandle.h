// A GDI font made from a face name, a character height and style flags. The
// object owns the font: Delete (or the destructor) deletes it.
#pragma once

#include <windows.h>

// Style flags of FontHandle::Create; combine with |.
enum FontStyle : unsigned {
    kFontRegular = 0,
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeOut = 8,
};

class FontHandle {
public:
    FontHandle() = default;
    ~FontHandle() { Delete(); }
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;

    // Replaces the font by one of the face with character height `size`
    // pixels (the font's height is -size) and the given style flags. False
    // when the system makes no font.
    bool Create(const char* face, int size, unsigned styleFlags);
    void Delete();
    HFONT Get() const { return mFont; }

private:
    HFONT mFont = nullptr;
};
