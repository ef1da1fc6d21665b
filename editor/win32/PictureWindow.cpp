/*
 * Wraps a child window in an object and turns its messages into virtual calls. Create registers
 * the class and passes the object along, WindowProcedure finds it again for each message, and
 * subclasses answer through Paint and the mouse methods. The window handle may vanish before the
 * object does, so methods that use it test it first.
 */
#include "editor/win32/PictureWindow.h"

#include "ui/win32/WindowObject.h"

PictureWindow::PictureWindow(HWND owner, HINSTANCE instance, const RECT& rect, WindowManager& manager)
    : mOwner(owner), mInstance(instance), mRect(rect), mManager(manager)
{
}

PictureWindow::~PictureWindow()
{
    if (!mWindow)
        return;
    HWND window = mWindow;
    mWindow = nullptr;
    // Detaching before DestroyWindow keeps the messages sent during destruction from reaching an
    // object whose derived part is already gone.
    ui::DetachObject(window);
    if (IsWindow(window))
        DestroyWindow(window);
}

bool PictureWindow::Create(const char* className, int controlId)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &PictureWindow::WindowProcedure;
    windowClass.hInstance = mInstance;
    windowClass.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);  // a second registration fails harmlessly
    // The last argument travels in the creation data, from which the window procedure can learn
    // which object the window belongs to.
    mWindow = CreateWindowExA(0, className, "", WS_CHILD, mRect.left, mRect.top, mRect.right - mRect.left,
                              mRect.bottom - mRect.top, mOwner, nullptr, mInstance, this);
    if (!mWindow)
        return false;
    // The id is set only now, so it is not yet in place while WM_CREATE is handled.
    SetWindowLongPtrA(mWindow, GWLP_ID, controlId);
    return true;
}

void PictureWindow::Show()
{
    if (!mWindow)
        return;
    ShowWindow(mWindow, SW_SHOW);
    UpdateWindow(mWindow);
}

void PictureWindow::MoveTo(const RECT& rect)
{
    // Remembered even without a window, so that a later Create uses the new rectangle.
    mRect = rect;
    if (mWindow)
        MoveWindow(mWindow, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void PictureWindow::Repaint(Background background)
{
    if (!mWindow)
        return;
    const UINT erase = background == Background::Erased ? RDW_ERASE : 0;
    // RDW_UPDATENOW paints before the call returns, so state that Paint reads must be set
    // beforehand.
    RedrawWindow(mWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | erase);
}

RECT PictureWindow::ClientRect() const
{
    // Derived from the stored rectangle, so it also works before Create; the window has no border
    // to subtract.
    return RECT{0, 0, mRect.right - mRect.left, mRect.bottom - mRect.top};
}

POINT PictureWindow::PlacePicture(const RECT& area, int width, int height) const
{
    const RECT client = ClientRect();
    POINT corner{area.left, area.top};
    // Each side is decided separately. A picture 150 wide in a client area 200 wide starts at 25;
    // one that is 200 or wider starts at the area's left edge.
    if (width < client.right)
        corner.x = (client.right - width) / 2;
    if (height < client.bottom)
        corner.y = (client.bottom - height) / 2;
    return corner;
}

LRESULT CALLBACK PictureWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    PictureWindow* self = ui::RouteToObject<PictureWindow>(window, message, lParam);
    return ui::GuardedCall(
        [&]() -> LRESULT {
            switch (message) {
            case WM_CREATE:
                return 0;
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(window, &paint);
                // BeginPaint and EndPaint run even without an object, because an update region
                // left invalid would bring WM_PAINT back again and again.
                if (self)
                    self->Paint(dc);
                EndPaint(window, &paint);
                return 0;
            }
            case WM_MOUSEMOVE:
                if (self)
                    self->OnMouseMove(ui::PointFromLParam(lParam));
                return 0;
            case WM_LBUTTONDOWN:
                if (self)
                    self->OnLButtonDown(ui::PointFromLParam(lParam));
                return 0;
            case WM_LBUTTONUP:
                if (self)
                    self->OnLButtonUp(ui::PointFromLParam(lParam));
                return 0;
            case WM_DESTROY:
                // An owner being destroyed takes its children along. Clearing the handle here
                // keeps the destructor from touching a window that no longer exists.
                if (self) {
                    self->mWindow = nullptr;
                    ui::DetachObject(window);
                }
                return DefWindowProcA(window, message, wParam, lParam);
            default:
                return DefWindowProcA(window, message, wParam, lParam);
            }
        },
        0);
}
