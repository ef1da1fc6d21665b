/*
 * Watches the running editor from inside script steps, through its command groups, its message
 * queue, its pixels and its menu. The waiting steps are closures that the script polls: each poll
 * takes a new picture, and the state kept between polls is shared by the copies of the closure.
 * The steady wait is built on the general one and so has the same time limit. The comparing and
 * counting functions work on pictures already taken and wait for nothing.
 */
#include "tests/win32/editor/EditorProbes.h"

#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/win32/NumberedPopupMenu.h"

#include <memory>

namespace editortest {
namespace {

// How long a picture may take to reach the screen.
constexpr DWORD kScreenLimitMs = 5000;
// XOR with this flips the 24 colour bits and leaves the top byte of a COLORREF at 0.
constexpr COLORREF kInverted = 0xFFFFFF;
// The style-name line of the main window.
constexpr int kStyleLineTop = 81;
// Exclusive: the line is the 15 rows 81 to 95.
constexpr int kStyleLineBottom = 96;

std::intptr_t ListenerWord(StyleListener* listener)
{
    return reinterpret_cast<std::intptr_t>(listener);
}

std::string MenuText(HMENU menu, int position)
{
    // Zeroed with room for the terminator, so a failed read gives an empty string.
    char text[kMenuTextLength + 1] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
    return text;
}

}  // namespace

void FieldSpy::Attach()
{
    // The group tells a new listener the current style at once.
    SendCommand(kMainWindowGroup, cAddListener, ListenerWord(this));
    // Has to come after the command, which already calls StyleModified once.
    mHeard = 0;
}

void FieldSpy::Detach()
{
    SendCommand(kMainWindowGroup, cRemoveListener, ListenerWord(this));
}

void FieldSpy::StyleModified(const StyleRecord&)
{
    ++mHeard;
}

void PostedMarker::Post()
{
    // Each marker has its own message number, so a late earlier one is not taken for the last.
    ++mSerial;
    PostMessageA(mHostWindow, WM_APP + mSerial, 0, 0);
}

bool PostedMarker::Seen()
{
    for (UINT message : TakeHostMessages())
        if (message == static_cast<UINT>(WM_APP + mSerial))
            mSeen = mSerial;
    // mSeen keeps the arrival for later calls. Before the first Post both numbers are 0 and this
    // is true.
    return mSeen == mSerial;
}

screenshot::Image CaptureMain()
{
    // The main window is a pop-up without a frame: its client area is all of it.
    return screenshot::CaptureWindow(Main()->GetHandle());
}

bool SamePixels(const screenshot::Image& a, const screenshot::Image& b, const RECT& area, const RECT* except)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (except && PtInRect(except, POINT{x, y}))
                continue;
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
        }
    return true;
}

int InvertedPixels(const screenshot::Image& now, const screenshot::Image& before, int y, int left, int right)
{
    int count = 0;
    for (int x = left; x < right; ++x)
        count += now.Pixel(x, y) == (before.Pixel(x, y) ^ kInverted) ? 1 : 0;
    return count;
}

Script::Step AwaitPicture(screenshot::Image& out, std::function<bool(const screenshot::Image&)> accept)
{
    // The clock starts at the first poll, not when the script is put together; 0 means not
    // started.
    auto start = std::make_shared<DWORD>(0);
    return [&out, accept = std::move(accept), start] {
        if (*start == 0)
            *start = GetTickCount();
        out = CaptureMain();
        // Running out of time also ends the step, so the caller must judge `out`. The unsigned
        // subtraction survives a wrap of the tick count.
        return accept(out) || GetTickCount() - *start > kScreenLimitMs;
    };
}

Script::Step AwaitSteadyPicture(screenshot::Image& out)
{
    auto previous = std::make_shared<screenshot::Image>();
    return AwaitPicture(out, [previous](const screenshot::Image& now) {
        // The first poll is never steady, as there is no earlier picture to compare.
        const bool steady = previous->width > 0 && previous->rgb == now.rgb;
        *previous = now;
        return steady && !GetUpdateRect(Main()->GetHandle(), nullptr, FALSE);
    });
}

NameColours NameLineColours(const screenshot::Image& window)
{
    NameColours colours;
    for (int y = kStyleLineTop; y < kStyleLineBottom; ++y)
        for (int x = MainWin::kNameArea.left; x < MainWin::kNameArea.right; ++x) {
            colours.white += window.Pixel(x, y) == RGB(255, 255, 255) ? 1 : 0;
            colours.grey += window.Pixel(x, y) == RGB(192, 192, 192) ? 1 : 0;
        }
    return colours;
}

MenuMark StyleMenuMark(const std::string& folder, const std::string& style)
{
    MenuMark mark;
    HMENU popup = Main()->StylePopup() ? Main()->StylePopup()->GetMenu() : nullptr;
    for (int i = 0; popup && i < GetMenuItemCount(popup); ++i) {
        HMENU submenu = GetSubMenu(popup, i);
        const bool inFolder = MenuText(popup, i) == folder;
        for (int j = 0; submenu && j < GetMenuItemCount(submenu); ++j) {
            const bool checked = (GetMenuState(submenu, static_cast<UINT>(j), MF_BYPOSITION) & MF_CHECKED) != 0;
            // Counted in every submenu, so a check left on another style shows up.
            mark.checkedItems += checked ? 1 : 0;
            if (inFolder && MenuText(submenu, j) == style) {
                mark.found = true;
                mark.checked = checked;
            }
        }
    }
    return mark;
}

}  // namespace editortest
