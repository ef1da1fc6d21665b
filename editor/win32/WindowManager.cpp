/*
 * Opens, closes and orders the editor's windows, which are addressed by kind through Request. Each
 * kind has a slot holding a plain pointer, and the inherited window list tells whether the object
 * behind it still exists, so Window checks the list before handing the pointer out. Attach and
 * Detach carry a window into and out of the list, the listener groups and the saved geometries. A
 * separate z-order array, front first, decides what Ctrl+W hides. Shortcuts end in the same
 * requests as the host's calls.
 */
#include "editor/win32/WindowManager.h"

#include "bitmaps/dib/win32/Dib.h"
#include "editor/EditorFactory.h"
#include "editor/win32/CenterPointWin.h"
#include "editor/win32/LargePreviewWin.h"
#include "editor/win32/MainWin.h"
#include "editor/win32/PanelFactory.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"
#include "styles/LargePreviewPlacement.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/win32/Control.h"
#include "ui/win32/CVDialogWindowInterface.h"
#include "ui/win32/FrameworkMessages.h"

#include <cstdint>

namespace {

// Bit 30 of a character message's key data is set when the key was already down, which marks
// auto-repeat.
constexpr LPARAM kRepeatedKeyBit = LPARAM{1} << 30;

enum ShortcutCharacter : WPARAM {
    // Ctrl with a letter arrives as the letter's place in the alphabet: W is the 23rd, 0x17.
    kCtrlW = 0x17,
    kEscape = 0x1B,
    kSpace = 0x20,
    // Beyond the standard shortcuts: opens the Large Preview ("L" or "l").
    kLargePreviewKey = 'L',
};

// The geometry record of a kind, in the configuration file's order; none for
// the center point window.
int RecordIndex(WindowKind kind)
{
    switch (kind) {
    case WindowKind::Main:
        return kConfigMainWindow;
    case WindowKind::Opacity:
        return kConfigOpacityPanel;
    case WindowKind::Color:
        return kConfigColorPanel;
    case WindowKind::Size:
        return kConfigSizePanel;
    case WindowKind::Angle:
        return kConfigAnglePanel;
    case WindowKind::Coverage:
        return kConfigCoveragePanel;
    // The Large Preview's geometry is held in its own member, which GeometryOf returns before it
    // asks for an index here.
    case WindowKind::CenterPoint:
    case WindowKind::LargePreview:
        break;
    }
    return -1;
}

// The listener group of a kind's window: the Large Preview hears every
// field change, as the main window does; the panels hear whole styles.
std::intptr_t ListenerGroupOf(WindowKind kind)
{
    return kind == WindowKind::LargePreview ? kMainWindowGroup : kWindowGroup;
}

std::intptr_t ListenerWord(CVDialogWindowInterface* window)
{
    // The pointer is converted to StyleListener before it becomes a number, because a base class
    // may lie at another address than the whole object. Adding and removing both use this
    // function, so both send the same word.
    return reinterpret_cast<std::intptr_t>(static_cast<StyleListener*>(window));
}

WindowGeometry PlacementOf(DialogWindowX* window)
{
    int x = 0, y = 0, width = 0, height = 0;
    window->GetPlacement(&x, &y, &width, &height);
    return WindowGeometry{x, y, width, height};
}

}  // namespace

WindowManager::WindowManager(HINSTANCE instance, HWND owner) : WindowList(instance, owner)
{
    ReadConfigFile(mGeometries);
    mLargePreviewGeometry = ReadLargePreviewPlacement();
}

WindowManager::~WindowManager()
{
    // The windows must close before the writes below, since Detach records their last placement in
    // the geometries being written.
    CloseMain();
    WriteConfigFile(mGeometries);
    WriteLargePreviewPlacement(mLargePreviewGeometry);
}

// --- the host's side -------------------------------------------------------

void WindowManager::OpenMainWindow()
{
    Request(WindowKind::Main, kRequestOpen);
}

void WindowManager::ShowMainWindow()
{
    Request(WindowKind::Main, kRequestShow);
    // The loop runs again: a new preview region may have moved the marquee.
    Request(WindowKind::LargePreview, kRequestRefreshIllustration);
}

bool WindowManager::OwnsWindow(void* window) const
{
    return WindowList::OwnsWindow(static_cast<HWND>(window));
}

QDRect WindowManager::ImageWindowRect() const
{
    return mMain ? mMain->ImageWindowClient() : QDRect{0, 0, 0, 0};
}

QDRect WindowManager::PreviewWindowRect() const
{
    return mMain ? mMain->PreviewWindowClient() : QDRect{0, 0, 0, 0};
}

bool WindowManager::MainWindowExists() const
{
    // The list is asked before GetHandle is called, because mMain may still point to a window that
    // has been destroyed.
    return mMain && IsListed(mMain) && mMain->GetHandle();
}

void WindowManager::LoopEnded()
{
    if (!mCloseMainPending)
        return;
    // Cleared before the close, so one pending request closes the window once.
    mCloseMainPending = false;
    Request(WindowKind::Main, kRequestClose);
}

void WindowManager::WholeImageArrived()
{
    if (LargePreviewWin* preview = LargePreview())
        preview->WholeImageArrived();
}

// --- requests --------------------------------------------------------------

CVDialogWindowInterface*& WindowManager::Slot(WindowKind kind)
{
    return mWindows[static_cast<int>(kind)];
}

CVDialogWindowInterface* const& WindowManager::Slot(WindowKind kind) const
{
    return mWindows[static_cast<int>(kind)];
}

CVDialogWindowInterface* WindowManager::Window(WindowKind kind) const
{
    CVDialogWindowInterface* window = Slot(kind);
    // A window the system destroyed has left the list (and is gone).
    return window && IsListed(window) ? window : nullptr;
}

bool WindowManager::IsListed(const DialogWindowX* window) const
{
    // Compares addresses without touching the object, so a pointer to a window already gone may be
    // passed in.
    for (std::uint16_t i = 0; i < WindowCount(); ++i)
        if (WindowAt(i) == window)
            return true;
    return false;
}

bool WindowManager::IsPanel(const DialogWindowX* window) const
{
    if (!window)
        return false;
    for (WindowKind kind : kPanelKinds)
        if (Slot(kind) == window)
            return true;
    return false;
}

bool WindowManager::IsManaged(const DialogWindowX* window) const
{
    // Decided by the slots, not by the window list. A window must therefore be in its slot before
    // MoveToFront and stay there until Remove is done.
    return window && (window == mMain || IsPanel(window) || window == Slot(WindowKind::LargePreview));
}

LargePreviewWin* WindowManager::LargePreview() const
{
    return static_cast<LargePreviewWin*>(Window(WindowKind::LargePreview));
}

std::optional<WindowGeometry>* WindowManager::GeometryOf(WindowKind kind)
{
    // Null means the kind has no saved geometry at all, as for the center point window. A pointer
    // to an empty optional means a place is kept but nothing has been recorded yet.
    if (kind == WindowKind::LargePreview)
        return &mLargePreviewGeometry;
    const int record = RecordIndex(kind);
    return record >= 0 ? &mGeometries[static_cast<std::size_t>(record)] : nullptr;
}

void WindowManager::Request(WindowKind kind, WindowRequest request)
{
    // Opening is handled before the lookup below because it is the one request that makes sense
    // without an existing window.
    if (request == kRequestOpen) {
        if (kind == WindowKind::Main)
            OpenMain();
        else if (kind == WindowKind::LargePreview)
            OpenLargePreview();
        else
            OpenPanel(kind);
        return;
    }
    CVDialogWindowInterface* window = Window(kind);
    if (!window) {
        // The slot may hold the address of a destroyed window. It is cleared here so that later
        // comparisons against the slots cannot match it.
        Slot(kind) = nullptr;
        if (kind == WindowKind::Main)
            mMain = nullptr;
        return;
    }
    switch (request) {
    case kRequestClose:
        if (kind == WindowKind::Main)
            CloseMain();
        else
            ClosePanel(kind);
        break;
    case kRequestHide:
        window->Hide();
        break;
    case kRequestShow:
        ShowAndRepaint(window);
        break;
    case kRequestBringForward:
        window->BringToTop();
        window->Show();
        // The center point window has no place in the z-order list, and MoveToFront would complain
        // about it.
        if (kind != WindowKind::CenterPoint)
            MoveToFront(window);
        break;
    case kRequestEnable:
        window->Enable(true);
        break;
    case kRequestDisable:
        window->Enable(false);
        break;
    case kRequestRefreshIllustration:
        window->Refresh();
        break;
    case kRequestPressPreview:
    case kRequestPressApply:
    case kRequestPressCancel:
        if (kind == WindowKind::Main)
            Press(request == kRequestPressPreview ? kPreviewButton
                                                  : (request == kRequestPressApply ? kApplyButton : kCancelButton));
        break;
    default:
        break;
    }
}

void WindowManager::RequestAllPanels(WindowRequest request)
{
    for (WindowKind kind : kPanelKinds)
        Request(kind, request);
}

// Calls may come twice in a row with false: the focus window is remembered only while none is
// held, so a second disable does not replace it with whatever has the focus by then. Enabling
// gives the focus back last, after the windows accept input again.
void WindowManager::SetEnabled(bool enabled)
{
    // A disabled window loses the keyboard focus; it gets it back with the
    // input, so that the shortcuts keep working after a dialog or a preview.
    if (!enabled && !mFocusBeforeDisable)
        mFocusBeforeDisable = GetFocus();
    const WindowRequest request = enabled ? kRequestEnable : kRequestDisable;
    Request(WindowKind::Main, request);
    RequestAllPanels(request);
    Request(WindowKind::LargePreview, request);
    Run().gEditorEnabled = enabled ? 1 : 0;
    // A painting asked for while the editor was off is made now.
    if (enabled)
        Request(WindowKind::LargePreview, kRequestRefreshIllustration);
    if (enabled && mFocusBeforeDisable) {
        // The remembered window may have been destroyed or hidden in the meantime; then the focus
        // is left where it is.
        if (IsWindow(mFocusBeforeDisable) && IsWindowVisible(mFocusBeforeDisable))
            SetFocus(mFocusBeforeDisable);
        mFocusBeforeDisable = nullptr;
    }
}

void WindowManager::ShowAndRepaint(CVDialogWindowInterface* window)
{
    window->Show();
    if (HWND handle = window->GetHandle())
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Lists the window, creates it, places it and makes it a listener, in that order. On false the
// caller must drop the pointer and leave the slot empty.
bool WindowManager::Attach(WindowKind kind, CVDialogWindowInterface* window)
{
    AddWindow(window);
    window->SetOwner(this);
    if (!window->CreateModeless()) {
        WindowDestroyed(window);
        return false;
    }
    std::optional<WindowGeometry>* geometry = GeometryOf(kind);
    if (geometry && *geometry)
        window->SetPlacement((*geometry)->left, (*geometry)->top, (*geometry)->width, (*geometry)->height);
    SendCommand(ListenerGroupOf(kind), cAddListener, ListenerWord(window));
    // A first opening records the place the window chose for itself. From then on the geometry has
    // a value, and Detach keeps it up to date.
    if (geometry && !*geometry)
        *geometry = PlacementOf(window);
    return true;
}

// The reverse of Attach. Placement and listener word are taken while the object still exists,
// since WM_CLOSE destroys it before SendMessageA returns; the caller must not use the window
// afterwards.
void WindowManager::Detach(WindowKind kind, CVDialogWindowInterface* window)
{
    std::optional<WindowGeometry>* geometry = GeometryOf(kind);
    if (geometry && *geometry)
        *geometry = PlacementOf(window);
    SendCommand(ListenerGroupOf(kind), cRemoveListener, ListenerWord(window));
    if (HWND handle = window->GetHandle())
        SendMessageA(handle, WM_CLOSE, 0, 0);  // destroys the window and its object
    else
        WindowDestroyed(window);
}

void WindowManager::OpenPanel(WindowKind kind)
{
    OpenPanelMadeBy(kind, [&] { return CreatePanel(kind, GetInstance(), GetOwnerWindow(), *this); });
}

void WindowManager::OpenCenterPoint(const CenterPointTarget& target)
{
    OpenPanelMadeBy(WindowKind::CenterPoint,
                    [&] { return new CenterPointWin(GetInstance(), GetOwnerWindow(), *this, target); });
}

void WindowManager::OpenLargePreview()
{
    OpenPanelMadeBy(WindowKind::LargePreview,
                    [&] { return new LargePreviewWin(GetInstance(), GetOwnerWindow(), *this); });
}

// Runs `make` only when no live window of the kind exists; otherwise the present one is raised and
// shown.
template <typename Make>
void WindowManager::OpenPanelMadeBy(WindowKind kind, Make make)
{
    if (CVDialogWindowInterface* window = Window(kind)) {
        window->BringToTop();
        window->Show();
    } else {
        window = make();
        // Drops an address left by a destroyed window, so the slot is empty if making or attaching
        // the new one fails.
        Slot(kind) = nullptr;
        if (!window || !Attach(kind, window))
            return;
        // Filled only after Attach succeeded, and before MoveToFront, which accepts only windows
        // found in a slot.
        Slot(kind) = window;
        window->Show();
    }
    if (kind != WindowKind::CenterPoint)
        MoveToFront(Slot(kind));
}

void WindowManager::ClosePanel(WindowKind kind)
{
    // Out of the z-order list while it is still known as a panel; the center
    // point window is never in that list.
    CVDialogWindowInterface* window = Window(kind);
    if (window && kind != WindowKind::CenterPoint)
        Remove(window);
    // Emptied before Detach, so that a request arriving while the window is being destroyed finds
    // no window of this kind.
    Slot(kind) = nullptr;
    if (!window)
        return;
    Detach(kind, window);
}

void WindowManager::OpenMain()
{
    if (!Window(WindowKind::Main)) {
        auto* main = new MainWin(GetInstance(), GetOwnerWindow(), *this);
        SendCommand(kMainWindowGroup, cAddListener, ListenerWord(main));
        if (!Attach(WindowKind::Main, main)) {
            mMain = nullptr;
            Slot(WindowKind::Main) = nullptr;
            return;
        }
        mMain = main;
        Slot(WindowKind::Main) = main;
        // Runs only for a newly made window, once it is created, placed, listening and known to
        // the manager.
        main->LoadStartupStyle();
    }
    // A main window that already exists is just moved to the front of the list; raising it on
    // screen is left to kRequestBringForward.
    MoveToFront(mMain);
}

void WindowManager::CloseMain()
{
    MainWin* main = mMain;
    if (!main || !IsListed(main)) {
        mMain = nullptr;
        Slot(WindowKind::Main) = nullptr;
        return;
    }
    // The panels and the Large Preview go first, while the main window is still there and still in
    // its slot.
    RequestAllPanels(kRequestClose);
    Request(WindowKind::LargePreview, kRequestClose);
    main->DestroyChildWindows();
    // The main window listens in two groups. This leaves kMainWindowGroup, and Detach below leaves
    // the group all windows but the Large Preview share.
    SendCommand(kMainWindowGroup, cRemoveListener, ListenerWord(main));
    mMain = nullptr;
    Slot(WindowKind::Main) = nullptr;
    Detach(WindowKind::Main, main);
}

// Imitates a click for a shortcut key: the button is drawn pressed, held briefly and released
// without notifying, then its command is posted as if the control had sent it.
void WindowManager::Press(int controlId)
{
    Control* control = mMain ? mMain->FindControl(controlId) : nullptr;
    if (!control)
        return;
    control->SetValue(1, Redraw::Yes, Notify::No);
    // GDI may hold drawing calls back in a batch. Flushing makes the pressed look appear before
    // the thread sleeps.
    GdiFlush();
    Sleep(kKeyPressShowMilliseconds);
    control->SetValue(0, Redraw::Yes, Notify::No);
    // The command runs after the current message.
    PostMessageA(mMain->GetHandle(), kMsgControlChanged, static_cast<WPARAM>(controlId), 0);
}

// --- keys ------------------------------------------------------------------

bool WindowManager::Character(DialogWindowX*, WPARAM character, LPARAM keyData)
{
    // Returning false tells the caller that the character was not used. Auto-repeat is turned away
    // here so that a held key acts once.
    if (Run().gEditorEnabled == 0 || (keyData & kRepeatedKeyBit) != 0)
        return false;
    switch (character) {
    case kCtrlW:
        CloseFront();
        break;
    case kEscape:
        // Escape, like Space and Enter, works through the main window's button, so without a main
        // window the request does nothing.
        Request(WindowKind::Main, kRequestPressCancel);
        break;
    case kSpace:
        Request(WindowKind::Main, kRequestPressPreview);
        break;
    case 'A':
    case 'a':
        Request(WindowKind::Angle, kRequestOpen);
        break;
    case 'P':
    case 'p':
        Request(WindowKind::Main, kRequestBringForward);
        break;
    case 'Q':
    case 'q':
        Request(WindowKind::Coverage, kRequestOpen);
        break;
    case 'S':
    case 's':
        Request(WindowKind::Size, kRequestOpen);
        break;
    case 'W':
    case 'w':
        Request(WindowKind::Color, kRequestOpen);
        break;
    case 'Z':
    case 'z':
        Request(WindowKind::Opacity, kRequestOpen);
        break;
    case kLargePreviewKey:
    // The lower-case letter: 'L' is 76 and the distance between the cases is 32, giving 108, 'l'.
    case kLargePreviewKey + ('a' - 'A'):
        Request(WindowKind::LargePreview, kRequestOpen);
        break;
    default:
        return false;
    }
    return true;
}

bool WindowManager::EnterKey()
{
    if (Run().gEditorEnabled == 0)
        return false;
    Request(WindowKind::Main, kRequestPressApply);
    return true;
}

// --- the z-order list ------------------------------------------------------

void WindowManager::Complain(const char* text)
{
    MessageBoxA(nullptr, text, "", MB_OK);
}

DialogWindowX* WindowManager::ZOrderAt(int slot) const
{
    // Null stands both for a slot number out of range and for an empty slot.
    return slot >= 0 && slot < kZOrderSlots ? mZOrder[static_cast<std::size_t>(slot)] : nullptr;
}

void WindowManager::MoveToFront(DialogWindowX* window)
{
    if (!IsManaged(window)) {
        Complain("ILLEGAL window for list!");
        return;
    }
    // Searches from the back and ends at -1 when the window is not in the list yet.
    int found = kZOrderSlots - 1;
    while (found >= 0 && mZOrder[static_cast<std::size_t>(found)] != window)
        --found;
    if (found == 0)
        return;
    // Entries ahead of the window move back by one and it takes slot 0: with A, B, C, bringing C
    // forward gives C, A, B. A new window shifts the whole array, and an entry in the last slot
    // drops out.
    const int last = found > 0 ? found : kZOrderSlots - 1;
    for (int i = last; i > 0; --i)
        mZOrder[static_cast<std::size_t>(i)] = mZOrder[static_cast<std::size_t>(i - 1)];
    mZOrder[0] = window;
}

void WindowManager::Remove(DialogWindowX* window)
{
    if (!IsManaged(window)) {
        Complain("ILLEGAL window to remove from list!");
        return;
    }
    for (int i = 0; i < kZOrderSlots; ++i) {
        if (mZOrder[static_cast<std::size_t>(i)] != window)
            continue;
        // Closes the gap so that no empty slot lies between windows: A, B, C without B becomes A,
        // C. The last slot is then emptied, as the shift leaves its old content there.
        for (int j = i; j < kZOrderSlots - 1; ++j)
            mZOrder[static_cast<std::size_t>(j)] = mZOrder[static_cast<std::size_t>(j + 1)];
        mZOrder[kZOrderSlots - 1] = nullptr;
        return;
    }
}

// Only hides the front window. Its object, slot and listener stay, so opening the same kind again
// shows this window rather than making a new one.
void WindowManager::CloseFront()
{
    DialogWindowX* front = mZOrder[0];
    if (!front) {
        Complain("NULL window at list base!");
        return;
    }
    // With the main window in front the key changes nothing, and the list stays as it is.
    if (front == mMain)
        return;
    bool known = false;
    for (WindowKind kind : kPanelKinds) {
        if (Slot(kind) == front) {
            Request(kind, kRequestHide);
            known = true;
        }
    }
    if (front == Slot(WindowKind::LargePreview)) {
        Request(WindowKind::LargePreview, kRequestHide);
        known = true;
    }
    if (!known)
        Complain("UNKNOWN window at list base!");
    // The front entry leaves the list even when its kind was not recognised, so the next call
    // meets a different window.
    for (int i = 0; i < kZOrderSlots - 1; ++i)
        mZOrder[static_cast<std::size_t>(i)] = mZOrder[static_cast<std::size_t>(i + 1)];
    mZOrder[kZOrderSlots - 1] = nullptr;
    // The next entry may have been destroyed while it waited in the list, so it is looked up
    // before it is used.
    if (mZOrder[0] && IsListed(mZOrder[0]))
        mZOrder[0]->BringToTop();
}

// --- pictures --------------------------------------------------------------

Dib* WindowManager::RebuildDisplayPicture(DisplayPicture which)
{
    RunState& run = Run();
    std::unique_ptr<Dib>& picture = which == DisplayPicture::Thumbnail ? mThumbnailPicture : mBeforePicture;
    GraphicsPort* world = which == DisplayPicture::Thumbnail ? run.gThumbnail : run.gBeforeScreen;
    // The old wrapper goes first, so a pointer returned by an earlier call for this picture is no
    // longer valid. When the world has no bitmap, the result is null.
    picture.reset();
    // Borrowed leaves the bitmap with the world. The wrapper must be rebuilt whenever the world
    // gets another one.
    if (world && world->dib)
        picture = std::make_unique<Dib>(world->dib, DibOwnership::Borrowed);
    return picture.get();
}

EditorApplication* CreateEditorApplication()
{
    RunState& run = Run();
    HWND owner = nullptr;
    // Without a filter record or its platform data the owner stays null, and the manager is made
    // without an owner window. The caller takes over the new object.
    if (run.gFilterRecord && run.gFilterRecord->platformData)
        owner = static_cast<HWND>(run.gFilterRecord->platformData->hwnd);
    return new WindowManager(static_cast<HINSTANCE>(platform::ModuleInstance()), owner);
}
