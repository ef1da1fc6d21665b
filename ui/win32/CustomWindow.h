// The base of the windows of a class of their own that paint and take the
// mouse: the editor's picture windows, the panels' illustrations and the
// bitmap popup's stack. It holds their one window procedure, the
// registration of their classes and the making of their windows; what one
// class does differently is named by a CustomWindowClass, and what its
// windows do with a message by the hooks below.
//
// The object travels as the creation parameter and becomes the window's
// object at WM_NCCREATE (ui/win32/WindowObject.h), so it knows its handle
// from the first message on. It forgets the handle when the window is
// destroyed, by the object or by its parent, and destroys a window still
// alive when it goes. No exception leaves the procedure.
#pragma once

#include <windows.h>

// Whether the system's default procedure also sees a mouse message after
// the hook: Kept lets it do its bookkeeping of presses (the system resets
// its menu-key state there), Skipped answers the message for the window
// alone. A message whose hook destroyed the window goes no further.
enum class MouseDefault { Kept, Skipped };

// The class cursor; None leaves the cursor to whoever sets it over the window.
enum class ClassCursor { None, Arrow };

// What tells one class of these windows from another. Every class redraws
// its whole window on a resize and carries the application icon.
struct CustomWindowClass {
    const char* name;
    int backgroundBrush;  // a stock brush: GRAY_BRUSH, NULL_BRUSH
    ClassCursor cursor;
    MouseDefault mouseDefault;
};

class CustomWindow {
public:
    CustomWindow() = default;
    // Lets go of the window and destroys it when it still exists.
    virtual ~CustomWindow();
    CustomWindow(const CustomWindow&) = delete;
    CustomWindow& operator=(const CustomWindow&) = delete;

    // Registers `windowClass` (a second registration fails harmlessly) and
    // makes a hidden child window of `parent` at `rect` (the parent's client
    // coordinates), then gives it the control id `controlId`. False when no
    // window was made.
    bool CreateChild(HINSTANCE instance, const CustomWindowClass& windowClass, const RECT& rect, HWND parent,
                     int controlId);
    // The same for a hidden pop-up window owned by `owner`, at `rect` in the
    // owner's client coordinates; it has no control id.
    bool CreatePopup(HINSTANCE instance, const CustomWindowClass& windowClass, const RECT& rect, HWND owner);

    // Shows the window and paints it now.
    void Show();
    // Takes the object out of the window and forgets the window, which the
    // caller now closes; later messages reach no object. Null without one.
    HWND Release();
    // Releases the window and destroys it when it still exists.
    void Destroy();

    HWND GetHandle() const { return mWindow; }

protected:
    // Called between BeginPaint and EndPaint; `update` is the paint
    // rectangle in client coordinates.
    virtual void OnPaint(HDC dc, const RECT& update) = 0;
    // The mouse, in client coordinates. A hook may destroy the window.
    virtual void OnMouseMove(POINT point) { (void)point; }
    virtual void OnLButtonDown(POINT point) { (void)point; }
    virtual void OnLButtonUp(POINT point) { (void)point; }

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Hands a mouse message to its hook; answers whether the default
    // procedure sees it too.
    static bool TellMouse(CustomWindow& object, HWND window, UINT message, LPARAM lParam);
    bool Create(HINSTANCE instance, const CustomWindowClass& windowClass, DWORD style, POINT corner, SIZE size,
                HWND parent);

    HWND mWindow = nullptr;
    MouseDefault mMouseDefault = MouseDefault::Kept;
};
