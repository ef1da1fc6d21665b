/*
 * Records menu items in a list and derives each style's command id from its place in that list, so
 * the order in which items are added decides the ids.
 */
#include "editor/HeadlessStyleMenu.h"

#include "platform/PathRules.h"

namespace {

constexpr std::int32_t kItemsPerMenu = 500;

}  // namespace

StyleMenu* HeadlessStyleMenu::FindSubmenu(const char* text)
{
    if (!text)
        return nullptr;
    for (const Item& item : mItems)
        if (item.submenu && platform::EqualsIgnoringCase(item.text, text))
            return item.submenu;
    return nullptr;
}

void HeadlessStyleMenu::AddSubmenu(StyleMenu* submenu, const char* text)
{
    mItems.push_back({text ? text : "", 0, dynamic_cast<HeadlessStyleMenu*>(submenu), CheckMark::Off});
}

std::int32_t HeadlessStyleMenu::AppendNumberedItem(const char* text)
{
    // Submenu items take up positions too: the fourth item of menu 2 gets 2 * 500 + 3 = 1003. Ids
    // stay unique only while a menu has at most 500 items.
    const std::int32_t id = mStyleNumber * kItemsPerMenu + static_cast<std::int32_t>(mItems.size());
    mItems.push_back({text ? text : "", id, nullptr, CheckMark::Off});
    return id;
}

void HeadlessStyleMenu::CheckItem(std::int32_t id, CheckMark mark)
{
    for (Item& item : mItems)
        if (!item.submenu && item.id == id)
            item.check = mark;
}

void HeadlessStyleMenus::Reset()
{
    mSubmenus.clear();
    mPopup = std::make_unique<HeadlessStyleMenu>(0);
}

StyleMenu* HeadlessStyleMenus::NewStyleSubmenu()
{
    // Counts from 1, since the popup itself is number 0.
    const auto number = static_cast<std::int32_t>(mSubmenus.size()) + 1;
    mSubmenus.push_back(std::make_unique<HeadlessStyleMenu>(number));
    return mSubmenus.back().get();
}
