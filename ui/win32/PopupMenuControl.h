// A control that shows a system popup menu at its corner; the window's
// background picture draws the box and the control writes the chosen entry's
// text into it. The chosen command reaches the window as WM_COMMAND.
//
// Every construction takes the next menu number of the process (from 0, never
// reset); the items this control appends get the command ids
// menu number * 500 + position.
#pragma once

#include "ui/containers/PointerArray.h"
#include "ui/dispatch/StyleMenu.h"
#include "ui/win32/Control.h"
#include "ui/win32/FontHandle.h"

#include <cstdint>
#include <memory>

// Command ids of one menu occupy a block of this many.
constexpr std::int32_t kMenuCommandBlock = 500;
// The longest item text read back, in characters.
constexpr int kMenuTextLength = 255;

class PopupMenuControl : public Control {
public:
    PopupMenuControl(HWND parent, const RECT& bounds, int id);
    // Destroys the menu; the submenus are their owner's.
    ~PopupMenuControl() override;

    // The selected item's text in the box (bounds with a zero right or bottom
    // draw nothing).
    int Draw(HDC dc, const RECT* updateRect) override;
    int HitTest(int x, int y) override;
    // Shows the menu at the bounds' top-left corner.
    void MouseDown(int x, int y) override;

    virtual HMENU CreateMenu();
    virtual BOOL AppendItem(const char* text);
    // Removes the first item whose text equals `text`, ignoring case.
    virtual void RemoveItem(const char* text);
    virtual int OwnsCommand(std::int32_t id);
    // Selects the first item whose text equals `text`, ignoring case; 1 when
    // there is one.
    virtual int SelectByText(const char* text, Redraw redraw);
    virtual int SetSelected(std::int32_t id, Redraw redraw);

    // Appends `submenu`'s menu as a popup item titled `text` (the submenu
    // stays its owner's).
    void AddSubmenu(PopupMenuControl* submenu, const char* text);
    // The submenu whose item text equals `text` ignoring case, or null.
    PopupMenuControl* FindSubmenu(const char* text);
    // Removes every item; the submenu objects stay alive.
    void RemoveAll();
    int GetItemText(std::int32_t id, char* buffer, int size);
    // 0 without a menu, else 1.
    int CheckItem(std::int32_t id, CheckMark mark);

    HMENU GetMenu() const { return mMenu; }
    int ItemCount() const { return mItemCount; }
    std::int32_t MenuNumber() const { return mMenuNumber; }
    std::int32_t Selected() const { return mSelected; }
    // The number the next construction takes.
    static std::int32_t NextMenuNumber();

protected:
    // Appends a text item with `commandId`; counts it.
    BOOL AppendCommand(const char* text, std::int32_t commandId);
    int FindPosition(const char* text);

private:
    HMENU mMenu = nullptr;
    int mItemCount = 0;
    std::int32_t mSelected = -1;
    std::unique_ptr<PointerArray> mSubmenus;  // of PopupMenuControl*, borrowed
    std::int32_t mMenuNumber;
    FontHandle mLabelFont;
};
