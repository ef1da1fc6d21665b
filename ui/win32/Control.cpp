/*
 * Holds what controls share: value, name, tooltip text and font, with inert defaults for the
 * mouse, cursor and timer operations. A control may draw in its parent or have a child window, and
 * the methods that use mChild skip that step while it is null. SetValue stores first, then draws,
 * then notifies, so the parent's handler already finds the new value.
 */
#include "ui/win32/Control.h"

#include "ui/win32/DialogWindowX.h"
#include "ui/win32/FontHandle.h"
#include "ui/win32/FrameworkMessages.h"
#include "ui/win32/WindowObject.h"

#include <cstring>

namespace {

void CopyName(char (&name)[Control::kMaxNameLength + 1], const char* text)
{
    std::strncpy(name, text, Control::kMaxNameLength);
    // strncpy writes no terminator when the text fills the limit: a 40 character name keeps 31
    // characters and needs this zero.
    name[Control::kMaxNameLength] = '\0';
}

}  // namespace

Control::Control(HWND parent, const RECT& bounds, int id, ControlKind kind, const char* name)
    : mBounds(bounds), mParent(parent), mKind(kind), mId(id)
{
    if (name)
        CopyName(mName, name);
    if (parent)
        mInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
}

Control::~Control()
{
    // The parent may have destroyed the child already. The font member goes after this body, so it
    // outlives the window using it.
    if (mChild && IsWindow(mChild))
        DestroyWindow(mChild);
    mChild = nullptr;
}

void Control::Invalidate()
{
    if (mParent)
        InvalidateRect(mParent, &mBounds, FALSE);
}

int Control::HitTest(int, int)
{
    return 0;
}

void Control::MouseDown(int, int)
{
}

void Control::MouseMove(int, int)
{
}

int Control::MouseUp(int, int)
{
    return 0;
}

int Control::UpdateCursor(POINT, WPARAM)
{
    return 0;
}

void Control::SetRepeat(UINT_PTR, UINT, Repeat)
{
}

int Control::IsRepeating()
{
    return 0;
}

void Control::OnTimer(UINT_PTR)
{
}

void Control::AddToolTip()
{
    if (mParent)
        SendMessageA(mParent, kMsgAddToolTip, static_cast<WPARAM>(mId), reinterpret_cast<LPARAM>(&mBounds));
}

void Control::SetToolTipText(const char* text)
{
    if (text)
        mToolTipText = text;
    else
        mToolTipText.reset();
}

const char* Control::GetToolTipText()
{
    return mToolTipText ? mToolTipText->c_str() : nullptr;
}

ControlValue Control::GetValue()
{
    return mValue;
}

LRESULT Control::SetValue(ControlValue value, Redraw redraw, Notify notify)
{
    mValue = value;
    LRESULT result = value;
    if (redraw == Redraw::Yes)
        result = Draw(nullptr, nullptr);
    if (notify == Notify::Yes)
        return NotifyParent(value);
    return result;
}

void Control::SetBounds(const RECT& rect)
{
    mBounds = rect;
    // Moves without repainting; the caller invalidates the old and new areas.
    if (mChild)
        MoveWindow(mChild, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

const char* Control::GetName()
{
    return mName;
}

void Control::SetName(const char* text)
{
    // Null keeps the old name, whereas a null tooltip text clears the old one.
    if (text)
        CopyName(mName, text);
}

void Control::SetTransparentColor(COLORREF, unsigned)
{
}

void Control::Focus()
{
    if (mChild)
        SetFocus(mChild);
}

FontHandle* Control::SetFont(const char* face, int size, unsigned styleFlags)
{
    // The former font goes here, so pointers from an earlier SetFont or GetFont become invalid.
    mFont = std::make_unique<FontHandle>();
    mFont->Create(face, size, styleFlags);
    ApplyFont();
    return mFont.get();
}

void Control::ApplyFont()
{
    if (mChild && mFont && mFont->Get())
        SendMessageA(mChild, WM_SETFONT, reinterpret_cast<WPARAM>(mFont->Get()), FALSE);
}

void Control::DeleteFont()
{
    mFont.reset();
}

DialogWindowX* Control::OwningWindow() const
{
    char className[64] = {};
    if (!mParent || !GetClassNameA(mParent, className, sizeof(className)))
        return nullptr;
    // The class is checked first because the window's object is then taken to be a DialogWindowX,
    // which would be wrong for another window.
    if (lstrcmpiA(className, DialogWindowX::kClassName) != 0)
        return nullptr;
    return ui::ObjectOfWindow<DialogWindowX>(mParent);
}

LRESULT Control::NotifyParent(ControlValue value)
{
    if (!mParent)
        return 0;
    // Returns only after the parent has handled the message, so a text address sent as value need
    // only last for this call.
    return SendMessageA(mParent, kMsgControlChanged, static_cast<WPARAM>(mId), static_cast<LPARAM>(value));
}
