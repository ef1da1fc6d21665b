/*
 * Wraps a system popup menu whose chosen entry is written as a label in the parent window.
 * CreateMenu must run first, since the appending calls do nothing without a menu handle;
 * AppendItem then derives the command id from the menu number and the item count. MouseDown opens
 * the menu, the choice arrives at the parent as WM_COMMAND, and OwnsCommand tells whether an id
 * falls in this menu's range. SetSelected stores an id, and Draw looks up its text.
 */
#include "ui/win32/PopupMenuControl.h"

#include "ui/win32/FrameworkState.h"
#include "ui/win32/DrawContext.h"

namespace {

// A menu command reaches its window as the low 16 bits of WM_COMMAND, so
// menu numbers go round before their blocks of ids would pass 65535: a
// host that opens the editor many times in one session keeps working menus.
constexpr std::int32_t kMenuNumbers = 65536 / kMenuCommandBlock;

// With blocks of 500 there are 131 numbers: number 130 covers ids 65000 to 65499, and the
// construction after it gets 0 again.
std::int32_t TakeMenuNumber()
{
    const std::int32_t number = gNextMenuNumber;
    gNextMenuNumber = (gNextMenuNumber + 1) % kMenuNumbers;
    return number;
}

constexpr const char* kLabelFace = "Arial";
constexpr int kLabelSize = 11;
constexpr int kLabelLeft = 10;
constexpr int kLabelTop = 1;
constexpr COLORREF kLabelColor = RGB(255, 255, 255);

}  // namespace

PopupMenuControl::PopupMenuControl(HWND parent, const RECT& bounds, int id)
    : Control(parent, bounds, id, kPopupMenuKind), mMenuNumber(TakeMenuNumber())
{
}

PopupMenuControl::~PopupMenuControl()
{
    // DestroyMenu also destroys attached popups, so a submenu's handle may already be gone when
    // its own control is destroyed; IsMenu catches that.
    if (mMenu && IsMenu(mMenu))
        DestroyMenu(mMenu);
    mMenu = nullptr;
}

std::int32_t PopupMenuControl::NextMenuNumber()
{
    return gNextMenuNumber;
}

int PopupMenuControl::Draw(HDC dc, const RECT*)
{
    const RECT& bounds = Bounds();
    if (bounds.right == 0 || bounds.bottom == 0)
        return 1;
    char text[kMenuTextLength + 1] = {};
    // An id that is not in the menu leaves the zeroed buffer as an empty label.
    if (mMenu)
        GetMenuStringA(mMenu, static_cast<UINT>(mSelected), text, kMenuTextLength + 1, MF_BYCOMMAND);
    if (!mLabelFont.Get())
        mLabelFont.Create(kLabelFace, kLabelSize, kFontRegular);
    DrawContext context(dc, GetParentWindow());
    context.DrawText(text, POINT{bounds.left + kLabelLeft, bounds.top + kLabelTop}, &mLabelFont, kLabelColor);
    return 1;
}

int PopupMenuControl::HitTest(int x, int y)
{
    POINT point{x, y};
    return PtInRect(&Bounds(), point) ? 1 : 0;
}

void PopupMenuControl::MouseDown(int, int)
{
    if (!mMenu)
        return;
    // TrackPopupMenu expects screen coordinates. The choice does not change mSelected here; that
    // takes a later SetSelected.
    POINT corner{Bounds().left, Bounds().top};
    ClientToScreen(GetParentWindow(), &corner);
    TrackPopupMenu(mMenu, TPM_LEFTBUTTON, corner.x, corner.y, 0, GetParentWindow(), nullptr);
}

HMENU PopupMenuControl::CreateMenu()
{
    mMenu = CreatePopupMenu();
    return mMenu;
}

BOOL PopupMenuControl::AppendCommand(const char* text, std::int32_t commandId)
{
    if (!mMenu)
        return FALSE;
    const BOOL appended = AppendMenuA(mMenu, MF_STRING, static_cast<UINT_PTR>(commandId), text ? text : "");
    ++mItemCount;
    return appended;
}

BOOL PopupMenuControl::AppendItem(const char* text)
{
    // In menu number 3, the item appended after two others gets 3 * 500 + 2 = 1502. A submenu
    // entry counts as an item too, so it uses up one id of the block.
    return AppendCommand(text, mMenuNumber * kMenuCommandBlock + mItemCount);
}

int PopupMenuControl::FindPosition(const char* text)
{
    if (!mMenu || !text)
        return -1;
    const int count = GetMenuItemCount(mMenu);
    for (int position = 0; position < count; ++position) {
        char itemText[kMenuTextLength + 1] = {};
        // At most 255 characters are read back, so a longer item text is compared in its shortened
        // form. Titles of popup entries are found as well.
        GetMenuStringA(mMenu, static_cast<UINT>(position), itemText, kMenuTextLength + 1, MF_BYPOSITION);
        if (lstrcmpiA(itemText, text) == 0)
            return position;
    }
    return -1;
}

void PopupMenuControl::RemoveItem(const char* text)
{
    const int position = FindPosition(text);
    if (position < 0)
        return;
    // RemoveMenu detaches a popup without destroying it, so a submenu's control keeps a valid
    // handle.
    RemoveMenu(mMenu, static_cast<UINT>(position), MF_BYPOSITION);
    --mItemCount;
}

int PopupMenuControl::OwnsCommand(std::int32_t id)
{
    const std::int32_t first = mMenuNumber * kMenuCommandBlock;
    // Menu number 3 with four items owns 1500 to 1503.
    return id >= first && id < first + mItemCount ? 1 : 0;
}

int PopupMenuControl::SelectByText(const char* text, Redraw redraw)
{
    const int position = FindPosition(text);
    if (position < 0)
        return 0;
    const UINT id = GetMenuItemID(mMenu, position);
    // A popup entry has no command id and yields -1: the selection then stays as it was, though
    // the text still counts as found.
    if (id != static_cast<UINT>(-1))
        SetSelected(static_cast<std::int32_t>(id), redraw);
    return 1;
}

int PopupMenuControl::SetSelected(std::int32_t id, Redraw redraw)
{
    mSelected = id;
    // The background is erased as well, because Draw writes nothing but the text and the previous
    // label would show through.
    if (redraw == Redraw::Yes && GetParentWindow())
        InvalidateRect(GetParentWindow(), &Bounds(), TRUE);
    return 1;
}

void PopupMenuControl::AddSubmenu(PopupMenuControl* submenu, const char* text)
{
    if (!submenu || !mMenu)
        return;
    if (!mSubmenus)
        mSubmenus = std::make_unique<PointerArray>();
    mSubmenus->Append(submenu);
    // With MF_POPUP the id argument carries the submenu's handle, so the submenu needs its own
    // CreateMenu call before this.
    AppendMenuA(mMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu->GetMenu()), text ? text : "");
    ++mItemCount;
}

PopupMenuControl* PopupMenuControl::FindSubmenu(const char* text)
{
    if (!mSubmenus)
        return nullptr;
    const int position = FindPosition(text);
    if (position < 0)
        return nullptr;
    // The menu position doubles as the index into mSubmenus, which pairs entry and control when
    // the menu is built from AddSubmenu calls alone.
    return mSubmenus->AtAs<PopupMenuControl>(static_cast<std::uint16_t>(position));
}

void PopupMenuControl::RemoveAll()
{
    if (mMenu) {
        // Going from the last item down keeps the remaining positions valid while items disappear.
        for (int position = GetMenuItemCount(mMenu) - 1; position >= 0; --position)
            RemoveMenu(mMenu, static_cast<UINT>(position), MF_BYPOSITION);
    }
    mItemCount = 0;
    // The submenus are no items any more; their objects stay their owner's.
    if (mSubmenus)
        mSubmenus->RemoveAll();
}

int PopupMenuControl::GetItemText(std::int32_t id, char* buffer, int size)
{
    if (!mMenu || !buffer || size <= 0)
        return 0;
    return GetMenuStringA(mMenu, static_cast<UINT>(id), buffer, size, MF_BYCOMMAND);
}

int PopupMenuControl::CheckItem(std::int32_t id, CheckMark mark)
{
    if (!mMenu)
        return 0;
    CheckMenuItem(mMenu, static_cast<UINT>(id), MF_BYCOMMAND | (mark == CheckMark::On ? MF_CHECKED : MF_UNCHECKED));
    return 1;
}
