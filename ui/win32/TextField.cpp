/*
 * Runs a system EDIT control as a child window and routes its messages through FieldProcedure to
 * the owning object. Translate offers key presses to the parent window and characters to OnTab,
 * OnEnter or FilterChar before the EDIT procedure sees them. After a key passes, AfterEdit reads
 * the text back, stores it as the control's value and notifies the parent. Create must succeed
 * before there is a window; until then SetText keeps the text in mBuffer alone.
 */
#include "ui/win32/TextField.h"

#include "ui/win32/FrameworkState.h"
#include "ui/win32/DialogWindowX.h"
#include "ui/win32/FontHandle.h"
#include "ui/win32/WindowObject.h"

#include <cstring>

namespace {

constexpr const char* kFieldFace = "Arial";
constexpr int kFieldFontSize = 9;
constexpr WPARAM kTab = 9;
constexpr WPARAM kEnter = 13;

// The range also takes in WM_KEYUP, WM_CHAR, WM_DEADCHAR and WM_SYSKEYDOWN, which lie between the
// two limits.
bool IsKeyMessage(UINT message)
{
    return message >= WM_KEYDOWN && message <= WM_SYSKEYUP;
}

}  // namespace

TextField::TextField(HWND parent, const RECT& bounds, int id, const char* initialText)
    : Control(parent, bounds, id, kTextFieldKind, initialText)
{
}

TextField::~TextField()
{
    // The child window must not reach the object while it is destroyed.
    if (HWND child = GetHandle()) {
        // The child may already be gone, for example because its parent window was destroyed
        // first.
        if (IsWindow(child)) {
            ui::DetachObject(child);
            if (mEditProcedure)
                SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mEditProcedure));
        }
    }
}

bool TextField::Create()
{
    const RECT& bounds = Bounds();
    HWND child = CreateWindowExA(0, "EDIT", GetName(), kWindowStyle, bounds.left, bounds.top, Width(), Height(),
                                 GetParentWindow(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetId())),
                                 GetInstance(), nullptr);
    if (!child)
        return false;
    SetChildWindow(child);
    // Read before the procedure is replaced, since PassOn needs the original one to give the field
    // its normal behaviour.
    mEditProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(child, GWLP_WNDPROC));
    // The first field's procedure becomes the shared fallback for messages that arrive while no
    // object is attached to the window.
    if (!gEditProcedure)
        gEditProcedure = mEditProcedure;
    // The object is attached before the procedure changes, so FieldProcedure finds it from its
    // first message on.
    ui::AttachObject(child, this);
    SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextField::FieldProcedure));

    HBRUSH background = CreateSolidBrush(kBackground);
    // The brush belongs to the window class, not to this one window. Each Create therefore swaps
    // out the brush in place and deletes it, and AnswerControlColour reads back the current one.
    auto replaced = reinterpret_cast<HBRUSH>(
        SetClassLongPtrA(child, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(background)));
    if (replaced)
        DeleteObject(replaced);

    SetFont(kFieldFace, kFieldFontSize, kFontRegular);
    ShowWindow(child, SW_SHOW);
    return true;
}

int TextField::Draw(HDC, const RECT*)
{
    // The EDIT control paints itself; this just makes a pending repaint happen now.
    if (GetHandle())
        UpdateWindow(GetHandle());
    return 1;
}

int TextField::HitTest(int, int)
{
    // The child window receives its own mouse messages, so the field reports no hit to its parent.
    return 0;
}

ControlValue TextField::GetValue()
{
    // The value is a pointer into mBuffer and holds only until the next GetText or SetText call.
    return reinterpret_cast<ControlValue>(GetText());
}

LRESULT TextField::SetValue(ControlValue value, Redraw redraw, Notify notify)
{
    return SetText(reinterpret_cast<const char*>(value), redraw, notify);
}

// A nonzero answer drops the character; this version lets every character through.
int TextField::FilterChar(WPARAM, LPARAM)
{
    return 0;
}

int TextField::OnTab()
{
    DialogWindowX* window = OwningWindow();
    return window ? window->FocusNextField(this) : 0;
}

int TextField::OnEnter()
{
    DialogWindowX* window = OwningWindow();
    return window ? window->OnEnter(this) : 0;
}

int TextField::AfterEdit()
{
    // GetText has just refreshed mBuffer, so SetText finds no difference and leaves the window and
    // its caret alone. What remains is storing the value and notifying the parent.
    SetText(GetText(), Redraw::No, Notify::Yes);
    return 1;
}

void TextField::KeepText(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    mBuffer.assign(text, text + length);
    // The terminator is stored too, so an empty text still leaves mBuffer non-empty, unlike a
    // field that was never given one.
    mBuffer.push_back('\0');
}

const char* TextField::GetText()
{
    if (HWND child = GetHandle()) {
        const int length = GetWindowTextLengthA(child);
        const std::size_t needed = static_cast<std::size_t>(length > 0 ? length : 0) + 1;
        mBuffer.assign(needed, '\0');
        GetWindowTextA(child, mBuffer.data(), static_cast<int>(needed));
        // The reported length can exceed the real one, so the buffer is cut to the text and its
        // terminator.
        mBuffer.resize(std::strlen(mBuffer.data()) + 1);
    }
    return mBuffer.empty() ? nullptr : mBuffer.data();
}

LRESULT TextField::SetText(const char* text, Redraw redraw, Notify notify)
{
    // A copy is needed because text may point into mBuffer, as it does from AfterEdit, and
    // GetValue below rewrites that buffer.
    const std::string wanted = text ? text : "";
    const bool differs = mBuffer.empty() || wanted != mBuffer.data();
    if (differs) {
        // The caret goes where the end of the previous text was (or to the
        // end of a shorter new text).
        const WPARAM caret = static_cast<WPARAM>(mBuffer.size());
        if (HWND child = GetHandle()) {
            SetWindowTextA(child, wanted.c_str());
            SendMessageA(child, EM_SETSEL, caret, static_cast<LPARAM>(caret));
        } else {
            KeepText(wanted.c_str());
        }
    }
    // Reading back from the window stores what the EDIT control really holds.
    const ControlValue value = GetValue();
    StoreValue(value);
    LRESULT result = value;
    if (redraw == Redraw::Yes)
        result = Draw(nullptr, nullptr);
    // When both are requested, the parent's answer takes precedence over the result of drawing.
    if (notify == Notify::Yes)
        return NotifyParent(value);
    return result;
}

void TextField::SelectAll()
{
    if (GetHandle())
        SendMessageA(GetHandle(), EM_SETSEL, 0, -1);
}

LRESULT TextField::AnswerControlColour(HDC dc) const
{
    HWND child = GetHandle();
    SetTextColor(dc, mEnabled ? kText : kDisabledText);
    // The text background uses the same colour as the class brush, so the characters do not stand
    // out in boxes.
    SetBkColor(dc, kBackground);
    return static_cast<LRESULT>(GetClassLongPtrA(child, GCLP_HBRBACKGROUND));
}

void TextField::Enable(bool enabled)
{
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    if (GetHandle())
        EnableWindow(GetHandle(), enabled ? TRUE : FALSE);
}

// --- the field procedure -----------------------------------------------------

LRESULT CALLBACK TextField::FieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ui::GuardedCall(
        [&]() -> LRESULT {
            TextField* field = ui::ObjectOfWindow<TextField>(window);
            if (field)
                return field->Translate(window, message, wParam, lParam);
            // CallWindowProcA is required here: the saved value may be a handle to a procedure
            // rather than its address.
            return gEditProcedure ? CallWindowProcA(gEditProcedure, window, message, wParam, lParam)
                                  : DefWindowProcA(window, message, wParam, lParam);
        },
        0);
}

LRESULT TextField::PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = mEditProcedure ? mEditProcedure : gEditProcedure;
    return procedure ? CallWindowProcA(procedure, window, message, wParam, lParam)
                     : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT TextField::Translate(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsKeyMessage(message) || message == WM_DEADCHAR)
        return PassOn(window, message, wParam, lParam);
    if (message == WM_CHAR) {
        // The message loop has usually queued the WM_CHAR before the key down is dispatched, so a
        // key taken by the parent still yields a character. The flag discards that one character
        // and is cleared again.
        if (mKeyConsumed) {
            mKeyConsumed = false;
            return 0;
        }
        const int dropped = wParam == kTab ? OnTab() : wParam == kEnter ? OnEnter() : FilterChar(wParam, lParam);
        if (dropped)
            return 0;
        // The EDIT control must process the character first, or AfterEdit would read the old text.
        const LRESULT result = PassOn(window, message, wParam, lParam);
        AfterEdit();
        return result;
    }
    // Key down and up: the window that holds the field has the first say.
    if (SendMessageA(GetParentWindow(), message, wParam, lParam)) {
        mKeyConsumed = true;
        return 0;
    }
    const LRESULT result = PassOn(window, message, wParam, lParam);
    // Keys such as Delete change the text without a WM_CHAR of their own, so the value is
    // refreshed here too.
    AfterEdit();
    return result;
}
