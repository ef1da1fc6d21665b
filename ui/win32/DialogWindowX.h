// A borderless top-level pop-up window of the window class "DialogWindowX":
// the base of the main editor window and every panel. It owns a list of
// controls that it paints, hit-tests and feeds with mouse and timer events,
// shows tooltips for them, can paint a bitmap as its background, and turns
// every system message into a call of one of its virtual operations.
//
// The object is found through the window's user data from WM_NCCREATE until
// the object lets go of the window. The virtual operations keep the order the
// editor's windows rely on; subclasses add theirs after the last one.
#pragma once

#include "ui/containers/PointerArray.h"
#include "ui/win32/ControlResources.h"

#include <windows.h>

#include <cstddef>
#include <memory>

class BitmapButton;
class Control;
class Dib;
class SwitchableSlider;
class ToggleButton;
class ValueSlider;
class WindowList;

enum class CaptureMode { Free, Captured };

class DialogWindowX {
public:
    // The window class and the id every such window carries.
    static constexpr const char* kClassName = "DialogWindowX";
    static constexpr int kWindowId = 52096;

    DialogWindowX(HINSTANCE instance, HWND parent, WindowList* owner);
    // Frees the background, destroys the controls and the tooltip window;
    // when the system window still exists, releases a held capture, leaves
    // the owner's list and closes the window without reaching the object.
    virtual ~DialogWindowX();
    DialogWindowX(const DialogWindowX&) = delete;
    DialogWindowX& operator=(const DialogWindowX&) = delete;

    // Makes the hidden window at the placement; with CaptureMode::Captured the
    // window takes the mouse capture. False when no window was made.
    virtual bool Create(CaptureMode capture);
    virtual bool CreateModeless();
    virtual bool CreateCaptured();
    // Panels redraw their illustration here; the base does nothing.
    virtual void Refresh();
    virtual void Show();
    virtual void Hide();
    // The window's rectangle (left, top, width, height) into the non-null
    // outputs; the placement is updated.
    virtual void GetPlacement(int* x, int* y, int* width, int* height);
    // Draws the background picture (after selecting the process palette);
    // non-zero when there is one.
    virtual int EraseBackground(HDC dc);
    // Draws every control in list order.
    virtual void Paint(HDC dc, const RECT* updateRect);
    virtual void InvalidateControls(int flag);
    // The control-changed message; non-zero means handled.
    virtual int OnControlChanged(int controlId, LPARAM value);
    // WM_COMMAND, with the notification code split off.
    virtual int OnCommand(int notifyCode, WPARAM wParam, LPARAM lParam);
    // The window's own message (kMsgWindowOwn).
    virtual int OnUserMessage(WPARAM wParam, LPARAM lParam);
    // Gives the press to the first control that accepts the point; non-zero
    // when one did.
    virtual int OnLButtonDown(POINT point, WPARAM keys);
    // Ends the tracking control's press; non-zero when there was one.
    virtual int OnLButtonUp(POINT point, WPARAM keys);
    virtual int OnLButtonDblClk(POINT point, WPARAM keys);
    // Feeds the tracking control (unless it repeats by timer), else sets the
    // cursor of the control under the point or the default cursor.
    virtual int OnMouseMove(POINT point, WPARAM keys);
    virtual int OnKeyDown(WPARAM virtualKey, LPARAM keyData);
    virtual int OnKeyUp(WPARAM virtualKey, LPARAM keyData);
    virtual int OnChar(WPARAM character, LPARAM keyData);
    // Focuses the field after `current` (the first one when `current` is null
    // or the last field) and selects its text. 0 when the window has no
    // field.
    virtual int FocusNextField(Control* current);
    virtual int OnEnter(Control* ignored);
    // Releases a capture the window was created with.
    virtual int OnClose(WPARAM wParam, LPARAM lParam);
    // A brush for WM_CTLCOLORSTATIC, or 0 for the default.
    virtual LRESULT OnCtlColorStatic(HDC dc);
    // The text of the control with that id, or null.
    virtual const char* GetToolTipText(int toolId);
    // Sees every message first; non-zero swallows it.
    virtual int PreTranslate(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Sees every message the window does not handle itself; non-zero means
    // handled (the procedure then answers 0).
    virtual int DefaultMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Raises the window to the top of the z-order, without moving or sizing.
    void BringToTop();
    void Enable(bool enabled);
    // Drops the current background picture and records the resource id; the
    // picture is loaded at the next Create.
    void SetBackground(int resourceId);
    // Places the window at (x, y), sized like the background picture when
    // there is one.
    void MoveToPicture(int x, int y);
    void SetPlacement(int x, int y, int width, int height);
    // Centres the window over its parent, kept on the screen. False when a
    // window is missing.
    bool CenterOnParent();

    Control* FindControl(int id) const;
    // The window owns the controls added; returns the control, or null (the
    // control freed) when the list cannot grow.
    template <typename Kind>
    Kind* AddControl(std::unique_ptr<Kind> control)
    {
        return static_cast<Kind*>(AdoptControl(std::move(control)));
    }
    // Takes `control` out of the list and hands it back to the caller; null
    // when it is not one of this window's controls.
    std::unique_ptr<Control> TakeControl(Control* control);
    std::uint16_t ControlCount() const { return mControlCount; }
    Control* ControlAt(std::uint16_t index) const;
    Control* TrackingControl() const { return mTrackingControl; }

    BitmapButton* AddPushButton(const RECT& bounds, int id, const ButtonImages& images);
    // One push button for each place of the table.
    template <std::size_t N>
    void AddPushButtons(const ButtonPlace (&places)[N])
    {
        for (const ButtonPlace& place : places)
            AddPushButton(RECT{place.at.x, place.at.y, 0, 0}, place.id, ImagesOf(place.looks));
    }
    ToggleButton* AddToggleButton(const RECT& bounds, int id, const ButtonImages& images);
    ValueSlider* AddSlider(const RECT& bounds, int id, const SliderImages& images, const SliderOptions& options);
    SwitchableSlider* AddSwitchableSlider(const RECT& bounds, int id, const SliderImages& images,
                                          int disabledThumb, int disabledTrack, const SliderOptions& options,
                                          SliderLook look);

    HINSTANCE GetInstance() const { return mInstance; }
    HWND GetOwner() const { return mParent; }
    HWND GetHandle() const { return mWindow; }
    HWND GetToolTipWindow() const { return mToolTip; }
    WindowList* GetWindowList() const { return mOwner; }
    void SetOwner(WindowList* owner) { mOwner = owner; }
    bool HasPicture() const { return mBackground != nullptr; }
    Dib* Background() const { return mBackground.get(); }

private:
    Control* AdoptControl(std::unique_ptr<Control> control);
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Translate(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCharacter(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnPressMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnFrameworkMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The fields' grey for the control-colour messages of their child
    // windows; 0 for a child that is no field of this window.
    LRESULT FieldColour(HDC dc, HWND child) const;
    void AddToolTipTool(UINT_PTR toolId, const RECT* rect);
    static bool RegisterWindowClass(HINSTANCE instance);

    HWND mWindow = nullptr;
    HWND mParent = nullptr;
    HWND mToolTip = nullptr;
    HINSTANCE mInstance = nullptr;
    WindowList* mOwner = nullptr;
    Control* mTrackingControl = nullptr;
    std::unique_ptr<PointerArray> mControls;  // of Control*, owned
    HCURSOR mDefaultCursor = nullptr;
    std::unique_ptr<Dib> mBackground;
    int mBackgroundId = 0;
    std::uint16_t mControlCount = 0;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mCaptured = false;
};
