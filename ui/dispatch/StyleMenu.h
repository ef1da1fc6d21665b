// How the style library fills the editor's style popup without knowing the
// window system: the Win32 numbered popup menus implement StyleMenu, the main
// editor window implements StyleMenuOwner. Both travel through the dispatcher
// (cBuildStyleMenu, cCheckStyleMenu) as pointers to these interfaces.
#pragma once

#include <cstdint>

enum class CheckMark { Off, On };

// A popup menu: the style popup, whose items are one submenu per folder, or
// one folder's submenu, whose items are its styles.
class StyleMenu {
public:
    virtual ~StyleMenu() = default;
    // Removes every item; submenu objects stay alive (their owner keeps them).
    virtual void RemoveAll() = 0;
    // The submenu whose item text equals `text` ignoring case, or null.
    virtual StyleMenu* FindSubmenu(const char* text) = 0;
    // Appends `submenu` as a popup item titled `text`.
    virtual void AddSubmenu(StyleMenu* submenu, const char* text) = 0;
    // Appends a style item; returns its command id (the submenu's style
    // number times 500 plus the item's position).
    virtual std::int32_t AppendNumberedItem(const char* text) = 0;
    // Sets or clears the check mark of the item with command id `id`.
    virtual void CheckItem(std::int32_t id, CheckMark mark) = 0;
};

// The main editor window's part in building the menu.
class StyleMenuOwner {
public:
    virtual ~StyleMenuOwner() = default;
    // A new, empty folder submenu; the owner keeps it in its list of style
    // submenus and destroys it when it next rebuilds the style menu. Null when
    // it cannot be made.
    virtual StyleMenu* NewStyleSubmenu() = 0;
};
