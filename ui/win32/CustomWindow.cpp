#include "ui/win32/CustomWindow.h"

#include "ui/win32/WindowObject.h"

namespace {

constexpr int kApplicationIcon = 32512;  // IDI_APPLICATION
constexpr int kArrowCursor = 32512;      // IDC_ARROW

void RegisterCustomClass(HINSTANCE instance, const CustomWindowClass& description, WNDPROC procedure)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    if (description.cursor == ClassCursor::Arrow)
        windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(kArrowCursor));
    windowClass.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(kApplicationIcon));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(description.backgroundBrush));
    windowClass.lpszClassName = description.name;
    // Registering again while the class exists fails harmlessly; a class
    // that could not be registered shows in the creation that follows.
    RegisterClassExA(&windowClass);
}

}  // namespace

CustomWindow::~CustomWindow()
{
    Destroy();
}

bool CustomWindow::CreateChild(HINSTANCE instance, const CustomWindowClass& windowClass, const RECT& rect,
                               HWND parent, int controlId)
{
    const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    if (!Create(instance, windowClass, WS_CHILD, POINT{rect.left, rect.top}, size, parent))
        return false;
    // Set once the window exists: the parent's notice of the creation
    // (WM_PARENTNOTIFY) carries no id.
    SetWindowLongPtrA(mWindow, GWLP_ID, controlId);
    return true;
}

bool CustomWindow::CreatePopup(HINSTANCE instance, const CustomWindowClass& windowClass, const RECT& rect,
                               HWND owner)
{
    POINT corner{rect.left, rect.top};
    ClientToScreen(owner, &corner);
    const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    return Create(instance, windowClass, WS_POPUP, corner, size, owner);
}

bool CustomWindow::Create(HINSTANCE instance, const CustomWindowClass& windowClass, DWORD style, POINT corner,
                          SIZE size, HWND parent)
{
    RegisterCustomClass(instance, windowClass, &CustomWindow::WindowProcedure);
    mMouseDefault = windowClass.mouseDefault;
    mWindow = CreateWindowExA(0, windowClass.name, "", style, corner.x, corner.y, size.cx, size.cy, parent, nullptr,
                              instance, static_cast<CustomWindow*>(this));
    return mWindow != nullptr;
}

void CustomWindow::Show()
{
    if (!mWindow)
        return;
    ShowWindow(mWindow, SW_SHOW);
    UpdateWindow(mWindow);
}

HWND CustomWindow::Release()
{
    HWND window = mWindow;
    mWindow = nullptr;
    ui::DetachObject(window);
    return window;
}

void CustomWindow::Destroy()
{
    HWND window = Release();
    if (window && IsWindow(window))
        DestroyWindow(window);
}

bool CustomWindow::TellMouse(CustomWindow& object, HWND window, UINT message, LPARAM lParam)
{
    // Read first: the hook may end the window, and with it the object.
    const MouseDefault mouseDefault = object.mMouseDefault;
    const POINT point = ui::PointFromLParam(lParam);
    if (message == WM_MOUSEMOVE)
        object.OnMouseMove(point);
    else if (message == WM_LBUTTONDOWN)
        object.OnLButtonDown(point);
    else
        object.OnLButtonUp(point);
    return mouseDefault == MouseDefault::Kept && IsWindow(window);
}

LRESULT CALLBACK CustomWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ui::GuardedCall(
        [&]() -> LRESULT {
            CustomWindow* object = ui::RouteToObject<CustomWindow>(window, message, lParam);
            switch (message) {
            case WM_NCCREATE:
                if (object)
                    object->mWindow = window;
                break;
            case WM_CREATE:
                return 0;
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(window, &paint);
                if (object)
                    object->OnPaint(dc, paint.rcPaint);
                EndPaint(window, &paint);
                return 0;
            }
            case WM_MOUSEMOVE:
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
                if (object && !TellMouse(*object, window, message, lParam))
                    return 0;
                break;
            case WM_DESTROY:
                // The window goes before the object: the object forgets it.
                if (object) {
                    object->mWindow = nullptr;
                    ui::DetachObject(window);
                }
                break;
            default:
                break;
            }
            return DefWindowProcA(window, message, wParam, lParam);
        },
        0);
}
