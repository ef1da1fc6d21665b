// The editor application object of the Win32 build: it owns the main editor
// window, the panels and the Large Preview (as the WindowList they are
// listed in), opens,
// closes, hides, shows, raises, enables and disables them by kind, keeps the
// order in which they were last brought forward, turns a few keys into
// editor actions from whichever editor window has the focus, and keeps each
// window's position and size across runs in "Corvelle.cfg" (the Large
// Preview's in a file of its own beside it).
#pragma once

#include "editor/win32/WindowKind.h"
#include "host/run/EditorApplication.h"
#include "styles/ConfigFile.h"
#include "ui/win32/ModalDialog.h"
#include "ui/win32/WindowList.h"

#include <array>
#include <memory>

class CVDialogWindowInterface;
struct CenterPointTarget;
class Dib;
class LargePreviewWin;
class MainWin;
struct GraphicsPort;

// The two pictures the image window draws through the manager.
enum class DisplayPicture { Thumbnail, BeforeScreen };

class WindowManager : public WindowList, public EditorApplication, public WindowEnabler {
public:
    // Slots of the z-order list: slot 0 is the window brought forward last.
    // The main window, the five panels and the Large Preview.
    static constexpr int kZOrderSlots = 7;
    // How long a button pressed by a key shows pressed, in milliseconds.
    static constexpr DWORD kKeyPressShowMilliseconds = 60;

    // Reads the geometry records from the configuration file.
    WindowManager(HINSTANCE instance, HWND owner);
    // Closes the main window (which records every open window's geometry),
    // then writes the configuration file.
    ~WindowManager() override;

    // The host's side (EditorApplication).
    void OpenMainWindow() override;
    void ShowMainWindow() override;
    bool OwnsWindow(void* window) const override;
    using WindowList::OwnsWindow;
    QDRect ImageWindowRect() const override;
    QDRect PreviewWindowRect() const override;
    bool MainWindowExists() const override;
    void LoopEnded() override;
    void WholeImageArrived() override;

    // Applies `request` to the window of `kind`; a missing window ignores
    // every request but open.
    void Request(WindowKind kind, WindowRequest request);
    // Opens the center point window for `target`, or only raises the one
    // already open (which keeps its own target).
    void OpenCenterPoint(const CenterPointTarget& target);
    // The request to the Coverage, Color, Angle, Size and Opacity panels.
    void RequestAllPanels(WindowRequest request);
    // Enables or disables the main window and every panel for input and sets
    // gEditorEnabled; every modal dialog and long operation brackets itself
    // with it.
    void SetEnabled(bool enabled) override;

    // A character typed in `window` (an editor window): the shortcuts of the
    // editor. False when it is none of them, when the editor is disabled or
    // when the key repeats (bit 30 of the key data).
    bool Character(DialogWindowX* window, WPARAM character, LPARAM keyData);
    // Enter: presses Apply. False while the editor is disabled.
    bool EnterKey();

    // The z-order list.
    void MoveToFront(DialogWindowX* window);
    void Remove(DialogWindowX* window);
    void CloseFront();
    DialogWindowX* ZOrderAt(int slot) const;

    // Apply and Cancel: the main window is closed once the editor loop has
    // returned (LoopEnded), not from inside its own command.
    void CloseMainWindowWhenLoopEnds() { mCloseMainPending = true; }

    MainWin* Main() const { return mMain; }
    // The window of `kind`, or null.
    CVDialogWindowInterface* Window(WindowKind kind) const;
    // The picture rebuilt from the thumbnail or the before-screen (the
    // previous one freed); null while that picture does not exist. Valid
    // until the next call for the same picture.
    Dib* RebuildDisplayPicture(DisplayPicture which);

    const WindowGeometries& Geometries() const { return mGeometries; }

private:
    CVDialogWindowInterface*& Slot(WindowKind kind);
    CVDialogWindowInterface* const& Slot(WindowKind kind) const;
    bool IsListed(const DialogWindowX* window) const;
    bool IsManaged(const DialogWindowX* window) const;
    bool IsPanel(const DialogWindowX* window) const;

    void OpenPanel(WindowKind kind);
    // Raises the panel of `kind` when it is open, else lists and shows the
    // one `make` creates.
    template <typename Make>
    void OpenPanelMadeBy(WindowKind kind, Make make);
    void OpenMain();
    void ClosePanel(WindowKind kind);
    void CloseMain();
    // Lists and creates a window, placing it at its stored geometry.
    bool Attach(WindowKind kind, CVDialogWindowInterface* window);
    // Records the geometry, stops the window's style notifications and
    // closes it.
    void Detach(WindowKind kind, CVDialogWindowInterface* window);
    void Press(int controlId);
    void ShowAndRepaint(CVDialogWindowInterface* window);
    static void Complain(const char* text);

    // The geometry record of a kind (null for the center point window).
    std::optional<WindowGeometry>* GeometryOf(WindowKind kind);
    void OpenLargePreview();
    LargePreviewWin* LargePreview() const;

    CVDialogWindowInterface* mWindows[8] = {};
    MainWin* mMain = nullptr;
    WindowGeometries mGeometries;
    // The Large Preview's, kept in a file of its own.
    std::optional<WindowGeometry> mLargePreviewGeometry;
    std::array<DialogWindowX*, kZOrderSlots> mZOrder{};
    std::unique_ptr<Dib> mThumbnailPicture;
    std::unique_ptr<Dib> mBeforePicture;
    bool mCloseMainPending = false;
    HWND mFocusBeforeDisable = nullptr;
};
