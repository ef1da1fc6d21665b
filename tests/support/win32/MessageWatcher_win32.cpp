/*
 * Answers this process's dialogs from a background thread that scans the top-level windows with a
 * 30 ms pause between scans, so that a test blocked in a message box can go on. Captions and texts
 * gather under a mutex until Take() swaps them out. The destructor stops the thread before the
 * shared state goes away.
 */
#include "tests/support/MessageWatcher.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

constexpr int kMessageBoxTextId = 0xFFFF;

std::string WindowText(HWND window)
{
    char buffer[2048] = {};
    GetWindowTextA(window, buffer, sizeof(buffer));
    return buffer;
}

}  // namespace

struct MessageWatcher::Impl {
    std::mutex lock;
    std::vector<SeenMessage> messages;
    std::atomic<bool> running{true};
    std::thread thread;
    DWORD process = GetCurrentProcessId();

    static BOOL CALLBACK Visit(HWND window, LPARAM context)
    {
        auto* self = reinterpret_cast<Impl*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // The enumeration covers the whole desktop, so windows of other processes must be passed
        // over.
        if (owner != self->process || !IsWindowVisible(window))
            return TRUE;
        char className[64] = {};
        GetClassNameA(window, className, sizeof(className));
        if (std::string(className) != "#32770")
            return TRUE;
        HWND text = GetDlgItem(window, kMessageBoxTextId);
        if (text) {
            std::lock_guard<std::mutex> guard(self->lock);
            self->messages.push_back({WindowText(window), WindowText(text)});
            // Posting returns at once, so the lock is not held while the box handles the command.
            PostMessageA(window, WM_COMMAND, IDOK, 0);
        } else {
            // A dialog of the plug-in's own, such as the about box: a click
            // closes it.
            PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
        return TRUE;
    }

    void Watch()
    {
        while (running) {
            EnumWindows(&Impl::Visit, reinterpret_cast<LPARAM>(this));
            Sleep(30);
        }
    }
};

MessageWatcher::MessageWatcher() : mImpl(std::make_unique<Impl>())
{
    mImpl->thread = std::thread([impl = mImpl.get()] { impl->Watch(); });
}

MessageWatcher::~MessageWatcher()
{
    mImpl->running = false;
    // The thread works on a raw Impl pointer, so it must have ended before Impl is freed;
    // destroying a joinable std::thread would also terminate the program.
    mImpl->thread.join();
}

std::vector<SeenMessage> MessageWatcher::Take()
{
    std::lock_guard<std::mutex> guard(mImpl->lock);
    std::vector<SeenMessage> taken;
    taken.swap(mImpl->messages);
    return taken;
}

int MessageWatcher::TakeBeeps()
{
    // Beeps are not observed here, so the count is always zero.
    return 0;
}
