/*
 * Gives the window tests something to draw into and listen to. HostWindow is a plain top-level
 * window, and RecordingWindow stores the notifications its handlers receive so that a test can
 * read them afterwards. The picture functions share one builder, which allocates a bitmap block,
 * fills it through a callback while it is locked and wraps it in an owning Dib. Canvas is an
 * off-screen drawing surface whose pixels are read straight from memory.
 */
#include "tests/win32/TestWindows.h"

#include "bitmaps/dib/DibUtilities.h"
#include "bitmaps/dib/LockedBlock.h"
#include "ui/win32/Control.h"

#include <cstring>

namespace testwin {
namespace {

constexpr const char* kHostClass = "CorvelleTestHost";

LRESULT CALLBACK HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

// Runs for each HostWindow. Once the class exists, a further registration fails and leaves the
// first in place, so the result is not needed.
void RegisterHostClass()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &HostProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = kHostClass;
    RegisterClassA(&windowClass);
}

// The fill callback gets both colours and the index, and each filler ignores what it has no use
// for.
std::unique_ptr<Dib> Picture(int width, int height, int bitCount,
                             void (*fill)(std::uint8_t* pixels, const DibLayout& layout, COLORREF, COLORREF, int),
                             COLORREF first, COLORREF second, int index)
{
    // The inner scope ends the lock before the Dib takes over the block.
    DibBlock block = NewDib(width, height, bitCount);
    {
        LockedBlock locked(block);
        DibLayout layout{};
        DescribeDib(locked.Data(), locked.Size(), PixelRows::Uncompressed, layout);
        fill(locked.Data(), layout, first, second, index);
    }
    return std::make_unique<Dib>(block, DibOwnership::Owned);
}

void FillBgr(std::uint8_t* data, const DibLayout& layout, COLORREF left, COLORREF right, int)
{
    for (int row = 0; row < layout.height; ++row) {
        // Each row starts from the stride, not from where the last one ended, because rows are
        // padded to a multiple of four bytes: 5 pixels take 15 bytes but occupy 16.
        std::uint8_t* pixel = data + layout.pixelOffset + row * layout.stride;
        for (int column = 0; column < layout.width; ++column, pixel += 3) {
            // An odd width gives the extra column to the right: of 5 columns, 0 and 1 are left and
            // 2 to 4 are right.
            const COLORREF color = column < layout.width / 2 ? left : right;
            pixel[0] = GetBValue(color);
            pixel[1] = GetGValue(color);
            pixel[2] = GetRValue(color);
        }
    }
}

void FillIndexed(std::uint8_t* data, const DibLayout& layout, COLORREF color, COLORREF, int index)
{
    // The colour table directly follows the header. Only the entry at index is set, and every
    // pixel then refers to it, so index must fit in a byte.
    auto* table = reinterpret_cast<RGBQUAD*>(data + kInfoHeaderBytes);
    table[index] = RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
    for (int row = 0; row < layout.height; ++row)
        std::memset(data + layout.pixelOffset + row * layout.stride, index, static_cast<std::size_t>(layout.width));
}

}  // namespace

HostWindow::HostWindow(const RECT& rect, Visibility visibility)
{
    RegisterHostClass();
    const DWORD style = WS_OVERLAPPEDWINDOW | (visibility == Visibility::Shown ? WS_VISIBLE : 0);
    // The rectangle is the outer window, so the client area is smaller by the frame and caption.
    mWindow = CreateWindowExA(0, kHostClass, "Test host", style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
}

HostWindow::~HostWindow()
{
    // The window may be gone already, since the default handling of WM_CLOSE destroys it.
    if (IsWindow(mWindow))
        DestroyWindow(mWindow);
}

RecordingWindow::RecordingWindow(HWND parent, const RECT& placement, WindowList* owner)
    : DialogWindowX(GetModuleHandleA(nullptr), parent, owner)
{
    SetPlacement(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top);
}

int RecordingWindow::OnControlChanged(int controlId, LPARAM value)
{
    changes.push_back({controlId, value});
    return 1;
}

int RecordingWindow::OnCommand(int, WPARAM wParam, LPARAM)
{
    // The low word is the command id; the notification code in the high word is dropped.
    commands.push_back(LOWORD(wParam));
    return 1;
}

int RecordingWindow::OnEnter(Control*)
{
    ++enterCount;
    return enterResult;
}

int RecordingWindow::OnKeyDown(WPARAM virtualKey, LPARAM)
{
    // A claimedKey of 0 means that no key is claimed.
    return claimedKey != 0 && virtualKey == claimedKey ? 1 : 0;
}

int RecordingWindow::OnUserMessage(WPARAM wParam, LPARAM lParam)
{
    // Both parameters are stored as one sum: 2 and 3 are recorded as 5.
    userMessages.push_back(static_cast<LPARAM>(wParam) + lParam);
    return 1;
}

// Also resets the prepared answers enterResult and claimedKey, so a test must set those after this
// call.
void RecordingWindow::ClearRecords()
{
    changes.clear();
    commands.clear();
    userMessages.clear();
    enterCount = 0;
    enterResult = 0;
    claimedKey = 0;
}

void RecordingWindow::DeleteControls()
{
    while (ControlCount() > 0)
        TakeControl(ControlAt(0));
}

std::unique_ptr<Dib> SolidPicture(int width, int height, COLORREF color)
{
    return Picture(width, height, 24, &FillBgr, color, color, 0);
}

std::unique_ptr<Dib> TwoColorPicture(int width, int height, COLORREF left, COLORREF right)
{
    return Picture(width, height, 24, &FillBgr, left, right, 0);
}

std::unique_ptr<Dib> IndexedPicture(int width, int height, COLORREF color, int index)
{
    return Picture(width, height, 8, &FillIndexed, color, color, index);
}

Canvas::Canvas(int width, int height, COLORREF fill) : mWidth(width), mHeight(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, which lets Pixel use y as the row index
    // directly.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = GetDC(nullptr);
    mDC = CreateCompatibleDC(screen);
    mBitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &mBits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    mPrevious = SelectObject(mDC, mBitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT whole{0, 0, width, height};
    FillRect(mDC, &whole, brush);
    DeleteObject(brush);
}

Canvas::~Canvas()
{
    // A bitmap cannot be deleted properly while selected, so the previous one goes back first.
    SelectObject(mDC, mPrevious);
    DeleteObject(mBitmap);
    DeleteDC(mDC);
}

COLORREF Canvas::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return CLR_INVALID;
    // GDI may batch drawing calls; flushing completes them before the memory is read.
    GdiFlush();
    // At 32 bits per pixel rows have no padding, so the width alone gives the row length. Bytes
    // are stored blue, green, red.
    const auto* pixel = static_cast<const std::uint8_t*>(mBits) + (static_cast<std::size_t>(y) * mWidth + x) * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

}  // namespace testwin
