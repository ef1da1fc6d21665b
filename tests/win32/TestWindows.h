// Windows and pictures the Win32 tests build on: a stand-in for the host's
// window, a framework window that records what its controls tell it, and
// pictures of a given size and colour made in memory.
#pragma once

#include "bitmaps/dib/win32/Dib.h"
#include "ui/win32/DialogWindowX.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace testwin {

enum class Visibility { Hidden, Shown };

// A plain top-level window standing in for the host's main window (hidden
// unless asked: it only owns the editor's windows).
class HostWindow {
public:
    explicit HostWindow(const RECT& rect = RECT{100, 100, 700, 600}, Visibility visibility = Visibility::Hidden);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND Get() const { return mWindow; }

private:
    HWND mWindow;
};

struct ControlChange {
    int id;
    LPARAM value;
};

// A DialogWindowX that records every control-changed message, command,
// Enter and key, and can claim keys (as a panel's shortcuts would).
class RecordingWindow : public DialogWindowX {
public:
    RecordingWindow(HWND parent, const RECT& placement, WindowList* owner = nullptr);

    int OnControlChanged(int controlId, LPARAM value) override;
    int OnCommand(int notifyCode, WPARAM wParam, LPARAM lParam) override;
    int OnEnter(Control* field) override;
    int OnKeyDown(WPARAM virtualKey, LPARAM keyData) override;
    int OnUserMessage(WPARAM wParam, LPARAM lParam) override;

    // Forgets what was recorded and sets the answers back to their defaults.
    void ClearRecords();
    // Takes every control out and destroys it.
    void DeleteControls();

    std::vector<ControlChange> changes;
    std::vector<int> commands;
    std::vector<LPARAM> userMessages;
    int enterCount = 0;
    // OnEnter's answer.
    int enterResult = 0;
    // A key that OnKeyDown claims (0: none).
    UINT claimedKey = 0;
};

// A picture of width x height pixels in `color`: 24 bits, or 8 bits with a
// colour table whose entry `index` is `color` and entry 0 is black.
std::unique_ptr<Dib> SolidPicture(int width, int height, COLORREF color);
std::unique_ptr<Dib> IndexedPicture(int width, int height, COLORREF color, int index);
// The same with a second colour in the picture's left half.
std::unique_ptr<Dib> TwoColorPicture(int width, int height, COLORREF left, COLORREF right);

// A 24-bit memory bitmap selected into a memory device context, for drawing
// tests that read pixels back.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC Get() const { return mDC; }
    COLORREF Pixel(int x, int y) const;

private:
    HDC mDC;
    HBITMAP mBitmap;
    HGDIOBJ mPrevious;
    void* mBits = nullptr;
    int mWidth;
    int mHeight;
};

}  // namespace testwin
