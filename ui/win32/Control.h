// The base of every control of the editor: buttons, sliders, text fields and
// popup menus. A control lives in a DialogWindowX, which owns it, paints it
// and routes the mouse to it; it reports a new value to that window with the
// control-changed message (id, value).
//
// The virtual operations below keep the order the family relies on; families
// add their own after the last one.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class DialogWindowX;
class FontHandle;

// The kinds of control; FocusNextField treats kTextFieldKind,
// kNumericFieldKind and kFieldKindReserved as fields.
enum ControlKind : int {
    kNoKind = 0,
    kBitmapButtonKind = 2,
    kSliderKind = 5,
    kTextFieldKind = 8,
    kNumericFieldKind = 9,
    kFieldKindReserved = 10,
    kPopupMenuKind = 12,
    kBitmapPopupKind = 13,
};

// A control's value: a number, or for text fields the address of the text.
using ControlValue = std::intptr_t;

enum class Redraw { No, Yes };
enum class Notify { No, Yes };
enum class Repeat { Off, On };

class Control {
public:
    // The longest name kept, in characters (without the terminating zero).
    static constexpr int kMaxNameLength = 31;

    Control(HWND parent, const RECT& bounds, int id, ControlKind kind, const char* name = nullptr);
    // Destroys the child window when it still exists, deletes an owned font
    // and frees the tooltip text.
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Draws the control. A null dc: draw now with a device context of the
    // parent window; a null updateRect: draw unconditionally.
    virtual int Draw(HDC dc, const RECT* updateRect) = 0;
    // Invalidates the bounds in the parent window, without erasing.
    virtual void Invalidate();
    virtual int HitTest(int x, int y);
    virtual void MouseDown(int x, int y);
    virtual void MouseMove(int x, int y);
    virtual int MouseUp(int x, int y);
    // Sets a cursor for the point and answers non-zero, or answers 0.
    virtual int UpdateCursor(POINT point, WPARAM keys);
    virtual void SetRepeat(UINT_PTR timerId, UINT periodMs, Repeat repeat);
    virtual int IsRepeating();
    virtual void OnTimer(UINT_PTR timerId);
    // Asks the parent window to add a tooltip tool over the bounds.
    virtual void AddToolTip();
    virtual void SetToolTipText(const char* text);
    virtual const char* GetToolTipText();
    virtual ControlValue GetValue();
    // Stores the value; Redraw::Yes draws at once; Notify::Yes sends the
    // control-changed message and answers what the window answers, otherwise
    // the answer is Draw's, or the value when nothing was drawn.
    virtual LRESULT SetValue(ControlValue value, Redraw redraw, Notify notify);
    virtual void SetBounds(const RECT& rect);
    virtual const char* GetName();
    virtual void SetName(const char* text);
    // Marks `rgb` transparent in the pictures selected by the bit set `which`;
    // the base has no pictures.
    virtual void SetTransparentColor(COLORREF rgb, unsigned which);

    int GetId() const { return mId; }
    ControlKind GetKind() const { return mKind; }
    HWND GetHandle() const { return mChild; }
    HWND GetParentWindow() const { return mParent; }
    HINSTANCE GetInstance() const { return mInstance; }
    const RECT& Bounds() const { return mBounds; }
    int Width() const { return mBounds.right - mBounds.left; }
    int Height() const { return mBounds.bottom - mBounds.top; }
    // Gives the keyboard focus to the child window, when there is one.
    void Focus();
    // Replaces the font by a new one of the face, size and style flags,
    // applies it and returns it.
    FontHandle* SetFont(const char* face, int size, unsigned styleFlags);
    FontHandle* GetFont() const { return mFont.get(); }
    // Sends the font to the child window without redrawing.
    void ApplyFont();
    void DeleteFont();
    // The DialogWindowX the control sits in, or null when its parent window
    // is not one.
    DialogWindowX* OwningWindow() const;

protected:
    // The value as stored, for subclasses whose GetValue answers otherwise.
    ControlValue StoredValue() const { return mValue; }
    void StoreValue(ControlValue value) { mValue = value; }
    void SetChildWindow(HWND child) { mChild = child; }
    // Sends the control-changed message with the id and `value`.
    LRESULT NotifyParent(ControlValue value);
    RECT& MutableBounds() { return mBounds; }

private:
    char mName[kMaxNameLength + 1] = {};
    HINSTANCE mInstance = nullptr;
    RECT mBounds{};
    HWND mParent = nullptr;
    HWND mChild = nullptr;
    ControlKind mKind;
    int mId;
    ControlValue mValue = 0;
    std::unique_ptr<FontHandle> mFont;
    std::optional<std::string> mToolTipText;
};
