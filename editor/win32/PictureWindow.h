// The base of the main window's two picture windows (the image window and
// the preview window): a plain Win32 child window of a class of its own,
// created at a rectangle of the main window, whose messages reach this
// object (CustomWindow). Subclasses paint and take the mouse.
#pragma once

#include "ui/win32/CustomWindow.h"

#include <windows.h>

class WindowManager;

// Whether a repaint first fills the window with its class background.
enum class Background { Kept, Erased };

class PictureWindow : public CustomWindow {
public:
    // `rect` is in the owner's client coordinates.
    PictureWindow(HWND owner, HINSTANCE instance, const RECT& rect, WindowManager& manager);

    // Registers the class (redraw on resize, the application icon, no class
    // cursor, the gray stock brush; the mouse messages stay from the default
    // procedure) and makes the hidden child window with id `controlId`.
    // False when no window was made.
    bool Create(const char* className, int controlId);
    // Moves and sizes the window to `rect` (the owner's client coordinates).
    void MoveTo(const RECT& rect);
    // Paints the whole window now; Background::Erased when the new picture
    // may cover less of the window than the old one did.
    void Repaint(Background background = Background::Kept);

    const RECT& Rect() const { return mRect; }
    RECT ClientRect() const;

protected:
    virtual void Paint(HDC dc) = 0;

    // Where a picture of `width` x `height` goes in `area`: its top-left
    // corner, or centred along a side where it is smaller than the client
    // area (integer halves of the spare size).
    POINT PlacePicture(const RECT& area, int width, int height) const;

    WindowManager& Manager() const { return mManager; }
    HINSTANCE Instance() const { return mInstance; }

private:
    void OnPaint(HDC dc, const RECT& update) override;

    HWND mOwner;
    HINSTANCE mInstance;
    RECT mRect;
    WindowManager& mManager;
};
