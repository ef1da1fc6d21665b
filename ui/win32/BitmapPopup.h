// A control that picks one of a list of pictures. Closed, it shows the
// current picture (or its name). Pressed, it opens a borderless window of the
// class "CustomBitmapPopupWindowX" showing every picture stacked, placed so
// that the current picture lies exactly over the control; the user drags to
// a picture (framed in red) and releases. A release on another picture
// selects it and notifies the window; a release on the same picture or
// outside the popup changes nothing and sends nothing.
#pragma once

#include "ui/win32/CustomWindow.h"
#include "ui/win32/FontHandle.h"
#include "ui/win32/WindowlessControl.h"

#include <memory>
#include <string>
#include <vector>

class Dib;
class Offscreen;

class BitmapPopup : public WindowlessControl {
public:
    static constexpr const char* kPopupClassName = "CustomBitmapPopupWindowX";

    BitmapPopup(HWND parent, const RECT& bounds, int id);
    ~BitmapPopup() override;

    // Appends the picture of bitmap resource `resourceId` and, when given, its
    // name (a popup with names shows the current name instead of the picture).
    void AddItem(int resourceId, const char* name);
    // Appends a loaded picture (taken over) and its name, when given.
    void AddPicture(std::unique_ptr<Dib> picture, const char* name);

    int Draw(HDC dc, const RECT* updateRect) override;
    void TrackStart(POINT point) override;
    // `point` is in the popup window's coordinates.
    void TrackMove(POINT point, bool inside) override;
    void TrackEnd(POINT point, bool inside) override;

    int ItemCount() const { return static_cast<int>(mPictures.size()); }
    bool IsOpen() const { return mOpen; }
    HWND PopupWindow() const { return mStackWindow.GetHandle(); }
    // Where the popup lies: in the parent's client coordinates until the
    // popup window exists, then the popup window's own (0, 0, width, height).
    const RECT& PopupRect() const { return mPopupRect; }

private:
    // The popup's own window: it keeps the stack on the screen and hands the
    // mouse to the control (the default procedure sees the mouse too).
    class StackWindow : public CustomWindow {
    public:
        explicit StackWindow(BitmapPopup& control) : mControl(control) {}

    protected:
        void OnPaint(HDC dc, const RECT& update) override;
        void OnMouseMove(POINT point) override;
        void OnLButtonUp(POINT point) override;

    private:
        BitmapPopup& mControl;
    };

    void OpenPopup(const RECT& parentRect);
    void ClosePopup();
    void CopyToPopup();
    void DrawStack(int width, int height);
    int PictureTop(int index) const;
    int StackWidth() const;
    int StackHeight() const;
    int CurrentIndex();
    void Highlight(int index);
    void Unhighlight(int index);
    void DrawClosed(HDC dc);

    std::vector<std::unique_ptr<Dib>> mPictures;
    std::vector<std::string> mNames;
    bool mHasNames = false;
    bool mOpen = false;
    bool mEnding = false;
    int mSavedIndex = 0;
    StackWindow mStackWindow{*this};
    std::unique_ptr<Offscreen> mOffscreen;
    RECT mPopupRect{};
    FontHandle mNameFont;
};
