#include "ui/win32/WindowList.h"

#include "ui/win32/DialogWindowX.h"

WindowList::WindowList(HINSTANCE instance, HWND owner)
    : mOwnerWindow(owner), mParentWindow(owner), mInstance(instance)
{
}

namespace {

// A listed window, out of its list, freed: it no longer has an owner to
// leave when its destructor runs.
void FreeListedWindow(DialogWindowX* window)
{
    if (!window)
        return;
    window->SetOwner(nullptr);
    std::unique_ptr<DialogWindowX> owned(window);
}

}  // namespace

WindowList::~WindowList()
{
    if (!mWindows)
        return;
    // Newest first; each window is taken out before it is destroyed, so that
    // its destructor finds no list to leave.
    while (mWindows->Count() > 0)
        FreeListedWindow(static_cast<DialogWindowX*>(mWindows->RemoveAt(mWindows->Count() - 1)));
}

void WindowList::AddWindow(DialogWindowX* window)
{
    if (!window)
        return;
    if (!mWindows)
        mWindows = std::make_unique<PointerArray>();
    mWindows->Append(window);
}

void WindowList::RemoveWindow(DialogWindowX* window)
{
    if (mWindows)
        mWindows->Remove(window);
    DialogWindowX* active = ActiveWindow();
    if (active && active->GetHandle())
        SetActiveWindow(active->GetHandle());
}

void WindowList::WindowDestroyed(DialogWindowX* window)
{
    RemoveWindow(window);
    FreeListedWindow(window);
}

void WindowList::MoveToEnd(DialogWindowX* window)
{
    if (mWindows && mWindows->Remove(window))
        mWindows->Append(window);
}

DialogWindowX* WindowList::ActiveWindow() const
{
    if (!mWindows || mWindows->Count() == 0)
        return nullptr;
    return mWindows->AtAs<DialogWindowX>(mWindows->Count() - 1);
}

DialogWindowX* WindowList::WindowAt(std::uint16_t index) const
{
    return mWindows ? mWindows->AtAs<DialogWindowX>(index) : nullptr;
}

bool WindowList::OwnsWindow(HWND window) const
{
    if (WindowCount() == 0)
        return false;
    for (std::uint16_t i = 0; i < mWindows->Count(); ++i) {
        HWND listed = mWindows->AtAs<DialogWindowX>(i)->GetHandle();
        if (listed && (window == listed || IsChild(listed, window)))
            return true;
    }
    return window && (GetWindowLongA(window, GWL_STYLE) & WS_POPUP) != 0;
}
