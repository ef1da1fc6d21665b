// Move-only owners for the GDI and USER resources the framework holds: a
// device context taken from a window, a memory device context, a drawing
// object and an object selected into a device context for a scope. Each
// releases what it owns exactly once; moving one hands the resource over and
// leaves the source empty. (Locks on movable memory blocks: LockedBlock in
// bitmaps/dib/LockedBlock.h.)
#pragma once

#include <windows.h>

#include <utility>

namespace ui {

// GetDC of a window, released with ReleaseDC. A null window gives the
// screen's device context.
class WindowDC {
public:
    explicit WindowDC(HWND window) : mWindow(window), mDC(GetDC(window)) {}
    ~WindowDC() { Release(); }
    WindowDC(WindowDC&& other) noexcept
        : mWindow(other.mWindow), mDC(std::exchange(other.mDC, nullptr)) {}
    WindowDC& operator=(WindowDC&& other) noexcept
    {
        if (this != &other) {
            Release();
            mWindow = other.mWindow;
            mDC = std::exchange(other.mDC, nullptr);
        }
        return *this;
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const { return mDC; }
    explicit operator bool() const { return mDC != nullptr; }

private:
    void Release()
    {
        if (mDC)
            ReleaseDC(mWindow, std::exchange(mDC, nullptr));
    }

    HWND mWindow;
    HDC mDC;
};

// A memory device context compatible with a reference context (the screen's
// when null), deleted with DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC reference) : mDC(CreateCompatibleDC(reference)) {}
    ~MemoryDC() { Release(); }
    MemoryDC(MemoryDC&& other) noexcept : mDC(std::exchange(other.mDC, nullptr)) {}
    MemoryDC& operator=(MemoryDC&& other) noexcept
    {
        if (this != &other) {
            Release();
            mDC = std::exchange(other.mDC, nullptr);
        }
        return *this;
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC Get() const { return mDC; }
    explicit operator bool() const { return mDC != nullptr; }

private:
    void Release()
    {
        if (mDC)
            DeleteDC(std::exchange(mDC, nullptr));
    }

    HDC mDC;
};

// A pen, brush, font, bitmap or palette, deleted with DeleteObject. Attach
// takes ownership; Detach gives it up.
template <class Object>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Object object) : mObject(object) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other) {
            Reset();
            mObject = std::exchange(other.mObject, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Object Get() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    void Reset(Object object = nullptr)
    {
        if (mObject)
            DeleteObject(mObject);
        mObject = object;
    }
    Object Detach() { return std::exchange(mObject, nullptr); }

private:
    Object mObject = nullptr;
};

using OwnedPen = GdiObject<HPEN>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedFont = GdiObject<HFONT>;
using OwnedBitmap = GdiObject<HBITMAP>;
using OwnedPalette = GdiObject<HPALETTE>;

// Selects an object into a device context for the life of the scope and puts
// the previous one back afterwards (borrowed: the object is not deleted).
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : mDC(dc), mPrevious(dc && object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject()
    {
        if (mDC && mPrevious)
            SelectObject(mDC, mPrevious);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC mDC;
    HGDIOBJ mPrevious;
};

}  // namespace ui
