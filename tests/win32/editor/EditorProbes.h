// What an editor test observes of the running editor besides its objects:
// the style fields it sends, when the input posted so far has been handled,
// what the screen shows of the main window, and what the style menu checks.
#pragma once

#include "tests/support/win32/Screenshot.h"
#include "tests/win32/editor/EditorHarness.h"
#include "ui/dispatch/StyleListener.h"

#include <windows.h>

#include <functional>
#include <string>

namespace editortest {

// Counts the style fields the editor sends while attached (the library tells
// the main window's group of each one).
class FieldSpy : public StyleListener {
public:
    // Joins the main window's group; the count starts at 0.
    void Attach();
    void Detach();
    void StyleModified(const StyleRecord& style) override;
    int Heard() const { return mHeard; }

private:
    int mHeard = 0;
};

// A message to the host window that comes back once every input posted
// before it has been handled: the thread's posted messages keep their order.
class PostedMarker {
public:
    explicit PostedMarker(HWND hostWindow) : mHostWindow(hostWindow) {}
    void Post();
    // True once the last marker posted has arrived.
    bool Seen();

private:
    HWND mHostWindow;
    int mSerial = 0;
    int mSeen = 0;
};

// What the screen shows of the main window, in its client pixels.
screenshot::Image CaptureMain();
// The pixels of `area` agree, leaving out those in `except`.
bool SamePixels(const screenshot::Image& a, const screenshot::Image& b, const RECT& area,
                const RECT* except = nullptr);
// How many pixels of row `y` from `left` to `right` (exclusive) show `before`
// inverted: the share of a line that the XOR pattern drew on.
int InvertedPixels(const screenshot::Image& now, const screenshot::Image& before, int y, int left, int right);

// A step that photographs the main window until `accept` holds for the
// picture, or until the screen had a few seconds to show it; `out` keeps the
// last picture, for the test to judge.
Script::Step AwaitPicture(screenshot::Image& out, std::function<bool(const screenshot::Image&)> accept);
// A step that waits until the main window has nothing left to paint and
// shows the same picture twice.
Script::Step AwaitSteadyPicture(screenshot::Image& out);

// The pixels of the style-name line of the main window drawn white and grey.
struct NameColours {
    int white = 0;
    int grey = 0;
};
NameColours NameLineColours(const screenshot::Image& window);

// What the main window's style menu shows of one style: whether it is
// there and checked, and how many items of the whole menu carry a check.
struct MenuMark {
    bool found = false;
    bool checked = false;
    int checkedItems = 0;
};
MenuMark StyleMenuMark(const std::string& folder, const std::string& style);

}  // namespace editortest
