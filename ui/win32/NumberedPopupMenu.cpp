/*
 * Gives each menu a number on construction and derives its items' command ids from it, so that
 * menus sharing the counter use separate id blocks. The remaining methods adapt the StyleMenu
 * interface to PopupMenuControl.
 */
#include "ui/win32/NumberedPopupMenu.h"

#include "ui/win32/FrameworkState.h"

namespace {

std::int32_t TakeStyleNumber(StyleNumbering numbering)
{
    // After a reset this menu takes 0 and the next one 1.
    if (numbering == StyleNumbering::Reset)
        gNextStyleNumber = 0;
    return gNextStyleNumber++;
}

}  // namespace

NumberedPopupMenu::NumberedPopupMenu(HWND parent, const RECT& bounds, int id, StyleNumbering numbering)
    : PopupMenuControl(parent, bounds, id), mStyleNumber(TakeStyleNumber(numbering))
{
}

std::int32_t NumberedPopupMenu::NextStyleNumber()
{
    return gNextStyleNumber;
}

std::int32_t NumberedPopupMenu::AppendNumberedItem(const char* text)
{
    // The count is read before appending: style number 2 with three items gives 1003.
    const std::int32_t id = mStyleNumber * kMenuCommandBlock + ItemCount();
    AppendCommand(text, id);
    return id;
}

void NumberedPopupMenu::RemoveAll()
{
    PopupMenuControl::RemoveAll();
}

StyleMenu* NumberedPopupMenu::FindSubmenu(const char* text)
{
    // Null when the submenu found is of another class.
    return dynamic_cast<NumberedPopupMenu*>(PopupMenuControl::FindSubmenu(text));
}

void NumberedPopupMenu::AddSubmenu(StyleMenu* submenu, const char* text)
{
    PopupMenuControl::AddSubmenu(dynamic_cast<NumberedPopupMenu*>(submenu), text);
}

void NumberedPopupMenu::CheckItem(std::int32_t id, CheckMark mark)
{
    PopupMenuControl::CheckItem(id, mark);
}
