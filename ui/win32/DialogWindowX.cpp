/*
 * Runs a pop-up window whose controls are objects in a list. WindowProcedure finds the object tied
 * to the window and passes the message to Translate, which offers it to PreTranslate and then
 * calls the matching virtual operation; messages left unhandled mostly go through Default to the
 * system. A framework message names the control being pressed in mTrackingControl, which then gets
 * mouse moves or timer ticks until the press ends. When the window is destroyed, a window with an
 * owner hands its object to that owner, so the object must not be used after WM_DESTROY.
 */
#include "ui/win32/DialogWindowX.h"

#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/DibDrawing.h"
#include "host/run/win32/WindowPlacement.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/Control.h"
#include "ui/win32/FrameworkMessages.h"
#include "bitmaps/dib/win32/GdiOwners.h"
#include "ui/win32/SwitchableSlider.h"
#include "ui/win32/TextField.h"
#include "ui/win32/ToggleButton.h"
#include "ui/win32/ValueSlider.h"
#include "ui/win32/WindowList.h"
#include "ui/win32/WindowObject.h"

#include <commctrl.h>

namespace {

constexpr const char* kToolTipClass = "tooltips_class32";

// FieldColour casts whatever passes this test to TextField without a further check, so a kind may
// be listed here only if its class derives from TextField.
bool IsField(const Control* control)
{
    ControlKind kind = control->GetKind();
    return kind == kTextFieldKind || kind == kNumericFieldKind || kind == kFieldKindReserved;
}

}  // namespace

DialogWindowX::DialogWindowX(HINSTANCE instance, HWND parent, WindowList* owner)
    : mParent(parent), mInstance(instance), mOwner(owner)
{
}

DialogWindowX::~DialogWindowX()
{
    mBackground.reset();
    mTrackingControl = nullptr;
    if (mControls) {
        // Each control leaves the list before it is destroyed, last one first; the temporary
        // unique_ptr frees it at the end of the statement.
        while (mControls->Count() > 0)
            std::unique_ptr<Control>(static_cast<Control*>(mControls->RemoveAt(mControls->Count() - 1)));
        mControls.reset();
        mControlCount = 0;
    }
    // The tooltip is a pop-up owned by this window, so the system may already have destroyed it
    // together with the window; the handle is checked for that reason.
    if (mToolTip && IsWindow(mToolTip))
        DestroyWindow(mToolTip);
    mToolTip = nullptr;
    if (mWindow) {
        // Runs only when the object goes before its window; after WM_DESTROY mWindow is already
        // null. The object is detached before the close is sent, so WM_CLOSE and the WM_DESTROY
        // that follows take the branch of WindowProcedure that works without an object, and no
        // virtual operation runs on a half-destroyed one.
        HWND window = mWindow;
        if (mCaptured && GetCapture() == window)
            ReleaseCapture();
        if (mOwner)
            mOwner->RemoveWindow(this);
        ui::DetachObject(window);
        mWindow = nullptr;
        SendMessageA(window, WM_CLOSE, 0, 0);
    }
}

bool DialogWindowX::RegisterWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // CS_DBLCLKS makes the system send WM_LBUTTONDBLCLK; without it OnLButtonDblClk would not be
    // called and a double click would arrive as two presses.
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &DialogWindowX::WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));    // IDI_APPLICATION
    windowClass.hIconSm = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    // Registering again while the class exists fails harmlessly.
    return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool DialogWindowX::Create(CaptureMode capture)
{
    // The result is not needed: if the class is missing, CreateWindowEx fails and Create returns
    // false.
    RegisterWindowClass(mInstance);
    // The object travels as the creation parameter, from which RouteToObject ties it to the
    // window. WM_CREATE arrives inside this call while mWindow is still null, so overrides that
    // see it must use the handle they are given.
    HWND window = CreateWindowExA(WS_EX_LEFT, kClassName, "", WS_POPUP, mX, mY, mWidth, mHeight, mParent,
                                  nullptr, mInstance, static_cast<DialogWindowX*>(this));
    if (!window)
        return false;
    mWindow = window;
    // For a pop-up window CreateWindowEx takes its id argument as a menu, so the id is set
    // afterwards.
    SetWindowLongPtrA(window, GWLP_ID, kWindowId);
    if (mBackgroundId != 0) {
        ui::WindowDC dc(window);
        // A resource that yields no picture is dropped again, so EraseBackground answers 0 and the
        // class's white brush fills the window.
        mBackground = std::make_unique<Dib>(mInstance, mBackgroundId, dc.Get());
        if (!mBackground->HasPicture())
            mBackground.reset();
    }
    mDefaultCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    // Without the common controls in the process there is no tooltip window
    // and the window simply shows no tooltips.
    mToolTip = CreateWindowExA(WS_EX_LEFT, kToolTipClass, "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, mInstance, nullptr);
    mCaptured = capture == CaptureMode::Captured;
    if (mCaptured)
        SetCapture(window);
    return true;
}

bool DialogWindowX::CreateModeless()
{
    return Create(CaptureMode::Free);
}

bool DialogWindowX::CreateCaptured()
{
    return Create(CaptureMode::Captured);
}

void DialogWindowX::Refresh()
{
}

void DialogWindowX::Show()
{
    if (!mWindow)
        return;
    ShowWindow(mWindow, SW_SHOW);
    // Paints at once instead of waiting until the message queue is empty.
    UpdateWindow(mWindow);
}

void DialogWindowX::Hide()
{
    if (mWindow)
        ShowWindow(mWindow, SW_HIDE);
}

// The stored placement is refreshed only here and in SetPlacement, so after a drag or
// CenterOnParent it is out of date until this is called. Without a window the stored values are
// returned.
void DialogWindowX::GetPlacement(int* x, int* y, int* width, int* height)
{
    RECT rect{};
    if (mWindow && GetWindowRect(mWindow, &rect)) {
        mX = rect.left;
        mY = rect.top;
        mWidth = rect.right - rect.left;
        mHeight = rect.bottom - rect.top;
    }
    if (x)
        *x = mX;
    if (y)
        *y = mY;
    if (width)
        *width = mWidth;
    if (height)
        *height = mHeight;
}

int DialogWindowX::EraseBackground(HDC dc)
{
    if (!mBackground)
        return 0;
    SelectProcessPalette(dc);
    mBackground->DrawAt(dc, 0, 0);
    return 1;
}

void DialogWindowX::Paint(HDC dc, const RECT* updateRect)
{
    SelectProcessPalette(dc);
    for (std::uint16_t i = 0; i < ControlCount(); ++i)
        ControlAt(i)->Draw(dc, updateRect);
}

void DialogWindowX::InvalidateControls(int flag)
{
    if (!flag)
        return;
    for (std::uint16_t i = 0; i < ControlCount(); ++i)
        ControlAt(i)->Invalidate();
}

int DialogWindowX::OnControlChanged(int, LPARAM)
{
    return 0;
}

int DialogWindowX::OnCommand(int, WPARAM, LPARAM)
{
    return 0;
}

int DialogWindowX::OnUserMessage(WPARAM, LPARAM)
{
    return 0;
}

int DialogWindowX::OnLButtonDown(POINT point, WPARAM)
{
    // The first hit in list order gets the press, while Paint draws in the same order and so
    // leaves the last control on top. Where two controls overlap, the one added earlier takes the
    // press.
    for (std::uint16_t i = 0; i < ControlCount(); ++i) {
        Control* control = ControlAt(i);
        if (control->HitTest(point.x, point.y)) {
            control->MouseDown(point.x, point.y);
            return 1;
        }
    }
    return 0;
}

int DialogWindowX::OnLButtonUp(POINT point, WPARAM)
{
    Control* tracking = mTrackingControl;
    if (!tracking)
        return 0;
    // Cleared before the call, so whatever MouseUp sets off already finds no tracking control.
    mTrackingControl = nullptr;
    tracking->MouseUp(point.x, point.y);
    return 1;
}

int DialogWindowX::OnLButtonDblClk(POINT, WPARAM)
{
    return 0;
}

int DialogWindowX::OnMouseMove(POINT point, WPARAM keys)
{
    // A repeating control is driven by WM_TIMER in Translate instead, so for it the move only
    // updates the cursor.
    if (mTrackingControl && !mTrackingControl->IsRepeating()) {
        mTrackingControl->MouseMove(point.x, point.y);
        return 0;
    }
    for (std::uint16_t i = 0; i < ControlCount(); ++i) {
        Control* control = ControlAt(i);
        if (control->HitTest(point.x, point.y)) {
            if (control->UpdateCursor(point, keys))
                return 0;
            // Only the first control under the point is asked; if it sets no cursor, the default
            // one is used.
            break;
        }
    }
    SetCursor(mDefaultCursor);
    return 0;
}

int DialogWindowX::OnKeyDown(WPARAM, LPARAM)
{
    return 0;
}

int DialogWindowX::OnKeyUp(WPARAM, LPARAM)
{
    return 0;
}

int DialogWindowX::OnChar(WPARAM, LPARAM)
{
    return 0;
}

int DialogWindowX::FocusNextField(Control* current)
{
    Control* first = nullptr;
    Control* chosen = nullptr;
    // With fields A, B and C and current B, A is remembered as first, B sets passedCurrent and C
    // is chosen. With current C nothing follows, so the choice falls back to A. A control that is
    // not in the list also leads to A.
    bool passedCurrent = current == nullptr;
    for (std::uint16_t i = 0; i < ControlCount() && !chosen; ++i) {
        Control* control = ControlAt(i);
        if (!IsField(control))
            continue;
        if (!first)
            first = control;
        if (passedCurrent)
            chosen = control;
        else if (control == current)
            passedCurrent = true;
    }
    if (!chosen)
        chosen = first;
    if (!chosen)
        return 0;
    chosen->Focus();
    if (auto* field = dynamic_cast<TextField*>(chosen))
        field->SelectAll();
    return 1;
}

int DialogWindowX::OnEnter(Control*)
{
    return 0;
}

int DialogWindowX::OnClose(WPARAM, LPARAM)
{
    if (mWindow && mCaptured && GetCapture() == mWindow)
        ReleaseCapture();
    // Zero lets Translate pass WM_CLOSE on to the system, which destroys the window; an override
    // that returns non-zero keeps it open.
    return 0;
}

LRESULT DialogWindowX::OnCtlColorStatic(HDC)
{
    return 0;
}

const char* DialogWindowX::GetToolTipText(int toolId)
{
    Control* control = FindControl(toolId);
    return control ? control->GetToolTipText() : nullptr;
}

int DialogWindowX::PreTranslate(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

int DialogWindowX::DefaultMessage(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// --- non-virtual operations ------------------------------------------------

void DialogWindowX::BringToTop()
{
    if (mWindow)
        SetWindowPos(mWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void DialogWindowX::Enable(bool enabled)
{
    if (mWindow)
        EnableWindow(mWindow, enabled ? TRUE : FALSE);
}

void DialogWindowX::SetBackground(int resourceId)
{
    mBackground.reset();
    mBackgroundId = resourceId;
}

void DialogWindowX::MoveToPicture(int x, int y)
{
    int width = mWidth;
    int height = mHeight;
    if (mBackground) {
        width = mBackground->Width();
        height = mBackground->Height();
    }
    SetPlacement(x, y, width, height);
}

// May be called before Create, which then uses the stored values; with a window present it is
// moved at once, keeping its z-order and activation.
void DialogWindowX::SetPlacement(int x, int y, int width, int height)
{
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    if (mWindow)
        SetWindowPos(mWindow, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool DialogWindowX::CenterOnParent()
{
    return mParent &&
           CenterWindow(mWindow, mParent, {CentreFrom::ReferenceCorner, ScreenEdges::Kept, Activation::Activate});
}

Control* DialogWindowX::FindControl(int id) const
{
    for (std::uint16_t i = 0; i < ControlCount(); ++i) {
        if (ControlAt(i)->GetId() == id)
            return ControlAt(i);
    }
    return nullptr;
}

Control* DialogWindowX::AdoptControl(std::unique_ptr<Control> control)
{
    if (!control)
        return nullptr;
    if (!mControls)
        mControls = std::make_unique<PointerArray>();
    // The unique_ptr still owns the control while the list takes the raw pointer, so a failed
    // Append frees it on return. Ownership is released only once the list holds it.
    if (!mControls->Append(control.get()))
        return nullptr;
    // The loops run to mControlCount, not to the list's own count, so it must be updated after
    // every change of the list.
    mControlCount = mControls->Count();
    return control.release();
}

std::unique_ptr<Control> DialogWindowX::TakeControl(Control* control)
{
    if (!control || !mControls || !mControls->Remove(control))
        return nullptr;
    mControlCount = mControls->Count();
    // The caller may destroy the control, so a press in progress must not keep pointing to it.
    if (mTrackingControl == control)
        mTrackingControl = nullptr;
    return std::unique_ptr<Control>(control);
}

Control* DialogWindowX::ControlAt(std::uint16_t index) const
{
    return mControls ? mControls->AtAs<Control>(index) : nullptr;
}

// Like the other Add functions below, this builds the control on mWindow, so Create must have
// succeeded first.
BitmapButton* DialogWindowX::AddPushButton(const RECT& bounds, int id, const ButtonImages& images)
{
    return AddControl(std::make_unique<BitmapButton>(mWindow, bounds, id, images));
}

ToggleButton* DialogWindowX::AddToggleButton(const RECT& bounds, int id, const ButtonImages& images)
{
    return AddControl(std::make_unique<ToggleButton>(mWindow, bounds, id, images));
}

ValueSlider* DialogWindowX::AddSlider(const RECT& bounds, int id, const SliderImages& images,
                                      const SliderOptions& options)
{
    return AddControl(std::make_unique<ValueSlider>(mWindow, bounds, id, images, options));
}

SwitchableSlider* DialogWindowX::AddSwitchableSlider(const RECT& bounds, int id, const SliderImages& images,
                                                     int disabledThumb, int disabledTrack,
                                                     const SliderOptions& options, SliderLook look)
{
    return AddControl(std::make_unique<SwitchableSlider>(mWindow, bounds, id, images, disabledThumb, disabledTrack,
                                                         options, look));
}

// --- the window procedure ---------------------------------------------------

LRESULT CALLBACK DialogWindowX::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ui::GuardedCall(
        [&]() -> LRESULT {
            DialogWindowX* object = ui::RouteToObject<DialogWindowX>(window, message, lParam);
            if (object)
                return object->Translate(window, message, wParam, lParam);
            // Reached before an object is tied to the window and after it is detached. The empty
            // BeginPaint and EndPaint pair marks the window as painted, otherwise WM_PAINT would
            // keep coming.
            switch (message) {
            case WM_CREATE:
            case WM_DROPFILES:
                return 0;
            case WM_PAINT: {
                PAINTSTRUCT paint;
                BeginPaint(window, &paint);
                EndPaint(window, &paint);
                return 0;
            }
            default:
                return DefWindowProcA(window, message, wParam, lParam);
            }
        },
        0);
}

LRESULT DialogWindowX::Default(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (DefaultMessage(window, message, wParam, lParam))
        return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT DialogWindowX::Translate(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A non-zero answer swallows even WM_DESTROY and WM_PAINT, so an override must let those
    // through: mWindow would otherwise keep a dead handle, and an unpainted window would be sent
    // WM_PAINT again and again.
    if (PreTranslate(window, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_CREATE:
    case WM_DROPFILES:
        return 0;
    case WM_DESTROY:
        return OnDestroyMessage(window, message, wParam, lParam);
    case WM_ACTIVATE:
        // Deactivation moves the window too, but the system deactivates the old window before it
        // activates the new one, so the active window ends up last.
        if (mOwner)
            mOwner->MoveToEnd(this);
        return Default(window, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        Paint(dc, &paint.rcPaint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_CLOSE:
        if (OnClose(wParam, lParam))
            return 0;
        return Default(window, message, wParam, lParam);
    case WM_ERASEBKGND:
        if (EraseBackground(reinterpret_cast<HDC>(wParam)))
            return 0;
        return Default(window, message, wParam, lParam);
    case WM_NOTIFY:
        return OnNotify(window, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKeyDown(wParam, lParam))
            return 1;
        return Default(window, message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (OnKeyUp(wParam, lParam))
            return 1;
        return Default(window, message, wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
        return OnCharacter(window, message, wParam, lParam);
    case WM_COMMAND:
        // The result is ignored, so a command goes on to Default even when the override has dealt
        // with it.
        OnCommand(HIWORD(wParam), wParam, lParam);
        return Default(window, message, wParam, lParam);
    case WM_TIMER:
        // While a control repeats, timer messages go to it whatever their id; a subclass with a
        // timer of its own then sees it only in PreTranslate.
        if (mTrackingControl && mTrackingControl->IsRepeating()) {
            mTrackingControl->OnTimer(wParam);
            return 0;
        }
        return Default(window, message, wParam, lParam);
    case WM_CTLCOLOREDIT:
        if (LRESULT brush = FieldColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return brush;
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        // A disabled field asks with this message.
        if (LRESULT brush = FieldColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return brush;
        if (LRESULT brush = OnCtlColorStatic(reinterpret_cast<HDC>(wParam)))
            return brush;
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(ui::PointFromLParam(lParam), wParam);
        return Default(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return OnPressMessage(window, message, wParam, lParam);
    case kMsgSetTrackingControl:
    case kMsgControlChanged:
    case kMsgEndTracking:
    case kMsgWindowOwn:
    case kMsgAddToolTip:
        return OnFrameworkMessage(window, message, wParam, lParam);
    default:
        return Default(window, message, wParam, lParam);
    }
}

LRESULT DialogWindowX::FieldColour(HDC dc, HWND child) const
{
    for (std::uint16_t i = 0; child && i < ControlCount(); ++i) {
        Control* control = ControlAt(i);
        if (IsField(control) && control->GetHandle() == child)
            return static_cast<const TextField*>(control)->AnswerControlColour(dc);
    }
    return 0;
}

LRESULT DialogWindowX::OnDestroyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Cleared first, so the destructor, if the owner runs it below, skips closing a window that is
    // already going.
    mWindow = nullptr;
    mTrackingControl = nullptr;
    // A window without an owner keeps its object, which still hears the
    // message like any other.
    if (!mOwner)
        return Default(window, message, wParam, lParam);
    // WM_NCDESTROY still follows, and with the object detached it cannot reach freed memory.
    ui::DetachObject(window);
    // The owner destroys the object; nothing of it may be touched afterwards.
    mOwner->WindowDestroyed(this);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT DialogWindowX::OnNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_NEEDTEXTA) {
        auto* request = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // The tool's id is looked up as a control id. The tooltip reads the text through this
        // pointer after the handler returns, so the control must keep the string alive.
        request->lpszText = const_cast<char*>(GetToolTipText(static_cast<int>(wParam)));
        return 0;
    }
    return Default(window, message, wParam, lParam);
}

LRESULT DialogWindowX::OnCharacter(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    constexpr WPARAM kTab = 9;
    constexpr WPARAM kEnter = 13;
    // Key messages go to the window with the focus, so no field is current here and Tab moves to
    // the first one. Tab and Enter never reach OnChar; in a window without fields Tab goes on to
    // Default.
    int handled = wParam == kTab ? FocusNextField(nullptr)
                : wParam == kEnter ? OnEnter(nullptr)
                : OnChar(wParam, lParam);
    if (handled)
        return 0;
    return Default(window, message, wParam, lParam);
}

LRESULT DialogWindowX::OnPressMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT point = ui::PointFromLParam(lParam);
    if (message == WM_LBUTTONUP)
        return OnLButtonUp(point, wParam) ? 0 : Default(window, message, wParam, lParam);
    if (message == WM_LBUTTONDBLCLK)
        return OnLButtonDblClk(point, wParam) ? 0 : Default(window, message, wParam, lParam);
    if (OnLButtonDown(point, wParam))
        return 0;
    // A press on no control drags the borderless window by that spot.
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
    // The system's move loop runs inside the SendMessage above and takes the button release for
    // itself, so one is posted to replace it.
    PostMessageA(window, WM_LBUTTONUP, wParam, lParam);
    return Default(window, message, wParam, lParam);
}

LRESULT DialogWindowX::OnFrameworkMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMsgSetTrackingControl:
        // A zero lParam ends tracking without a MouseUp.
        mTrackingControl = reinterpret_cast<Control*>(lParam);
        return 0;
    case kMsgControlChanged:
        if (OnControlChanged(static_cast<int>(wParam), lParam))
            return 0;
        return Default(window, message, wParam, lParam);
    case kMsgEndTracking:
        if (Control* tracking = mTrackingControl) {
            // The point is packed into lParam, x in the low half and y in the high half: (30, 12)
            // is sent as 12 * 65536 + 30 = 786462.
            tracking->MouseUp(LOWORD(lParam), HIWORD(lParam));
            mTrackingControl = nullptr;
        }
        return 0;
    case kMsgWindowOwn:
        OnUserMessage(wParam, lParam);
        return 0;
    case kMsgAddToolTip:
        // lParam points to the sender's rectangle, so this message must be sent and not posted;
        // the rectangle is copied before the call returns.
        AddToolTipTool(wParam, reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        return Default(window, message, wParam, lParam);
    }
}

void DialogWindowX::AddToolTipTool(UINT_PTR toolId, const RECT* rect)
{
    if (!mToolTip || !mWindow)
        return;
    TOOLINFOA tool{};
    // The older, shorter size is accepted by old and new common controls alike, while version 5
    // refuses the full structure and the tool would not be added.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    // Lets the tooltip watch the window's mouse messages itself, so none have to be relayed to it.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = mWindow;
    tool.uId = toolId;
    if (rect)
        tool.rect = *rect;
    // No text is stored with the tool; the tooltip asks for it with TTN_NEEDTEXT, which OnNotify
    // answers, so a control can change its text at any time.
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(mToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}
