// The popup menus of the style menu: the style popup itself (one submenu per
// style folder) and each folder's submenu (one item per style). Every
// construction takes the next style number of the process; the style popup
// resets the numbering, so its first folder submenu has style number 1 and
// that folder's first style the command id 500.
#pragma once

#include "ui/dispatch/StyleMenu.h"
#include "ui/win32/PopupMenuControl.h"

enum class StyleNumbering { Continue, Reset };

class NumberedPopupMenu : public PopupMenuControl, public StyleMenu {
public:
    NumberedPopupMenu(HWND parent, const RECT& bounds, int id, StyleNumbering numbering);

    // Appends a style item with the id style number * 500 + position and
    // returns the id.
    std::int32_t AppendNumberedItem(const char* text) override;

    // The style menu as the style library fills it.
    void RemoveAll() override;
    StyleMenu* FindSubmenu(const char* text) override;
    void AddSubmenu(StyleMenu* submenu, const char* text) override;
    void CheckItem(std::int32_t id, CheckMark mark) override;

    std::int32_t StyleNumber() const { return mStyleNumber; }
    // The number the next construction takes.
    static std::int32_t NextStyleNumber();

private:
    std::int32_t mStyleNumber;
};
