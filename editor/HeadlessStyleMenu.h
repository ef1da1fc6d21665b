// The style popup without a window system: numbered menus that remember
// their items, numbered as the Win32 numbered popup menus number theirs (a
// menu's style number times 500 plus the item's position; the popup is
// number 0, its folder submenus 1, 2, ...). The headless editor builds its
// style menu with them so that styles get the same menu command ids as in
// the Win32 editor, and tests read the menu back.
#pragma once

#include "ui/dispatch/StyleMenu.h"

#include <memory>
#include <string>
#include <vector>

class HeadlessStyleMenu : public StyleMenu {
public:
    struct Item {
        std::string text;
        std::int32_t id;                // 0 for a submenu item
        HeadlessStyleMenu* submenu;     // borrowed, or null
        CheckMark check;
    };

    explicit HeadlessStyleMenu(std::int32_t styleNumber) : mStyleNumber(styleNumber) {}

    void RemoveAll() override { mItems.clear(); }
    StyleMenu* FindSubmenu(const char* text) override;
    void AddSubmenu(StyleMenu* submenu, const char* text) override;
    std::int32_t AppendNumberedItem(const char* text) override;
    void CheckItem(std::int32_t id, CheckMark mark) override;

    const std::vector<Item>& Items() const { return mItems; }

private:
    std::int32_t mStyleNumber;
    std::vector<Item> mItems;
};

// The main window's side: the popup and the folder submenus it owns.
class HeadlessStyleMenus : public StyleMenuOwner {
public:
    HeadlessStyleMenus() { Reset(); }

    // Destroys the submenus and starts a new, empty popup numbered 0.
    void Reset();
    HeadlessStyleMenu& Popup() { return *mPopup; }
    StyleMenu* NewStyleSubmenu() override;

private:
    std::unique_ptr<HeadlessStyleMenu> mPopup;
    std::vector<std::unique_ptr<HeadlessStyleMenu>> mSubmenus;
};
