// The main editor window: the window the user sees first. It creates the
// command dispatcher with its four handlers, shows the current style's folder
// and name, offers the style menu, opens the panels, holds the random seed
// and the Jitter Frames switch, hosts the image and preview windows and the
// brush area, and ends the editor with Apply or Cancel. It is also where the
// current style becomes the engine's working parameter block (gParams) and
// back.
#pragma once

#include "editor/BrushSlots.h"
#include "host/memory/Geometry.h"
#include "engine/StyleConversion.h"
#include "resources/ControlPlaces.h"
#include "resources/PictureIds.h"
#include "ui/dispatch/StyleMenu.h"
#include "ui/win32/CVDialogWindowInterface.h"
#include "ui/win32/FontHandle.h"
#include "ui/win32/RectangleHelpers.h"

#include <memory>
#include <string>
#include <vector>

class BrushArea;
class BrushSlotInteraction;
class EditorDispatcher;
class ImageWindow;
class LinkedNumericField;
class NumberedPopupMenu;
class PreviewWindow;
class ToggleButton;
class WindowManager;

// The main window's controls, by id.
enum MainWinControl : int {
    kApplyButton = 1,
    kCancelButton = 2,
    kPreviewButton = 3,
    kAboutButton = 5,
    kSaveStyleButton = 6,
    kDeleteStyleButton = 7,
    kJitterFramesToggle = 8,
    kOpacityButton = 9,
    kColorButton = 10,
    kCoverageButton = 11,
    kAngleButton = 12,
    kSizeButton = 13,
    kStyleMenuButton = 14,
    kStyleMenuControl = 15,
    kRandomizeButton = 16,
    kSeedField = 17,
    kDisplayToggle = 18,
    kAutoPreviewToggle = 19,
    // Beside Preview: opens the Large Preview.
    kLargePreviewButton = 20,
};

class MainWin : public CVDialogWindowInterface, public StyleMenuOwner {
public:
    // The background picture (522 x 360) and the window's areas, in client
    // pixels.
    static constexpr int kBackground = picture::kMainBackground;
    static constexpr RECT kNameArea = ToRECT(places::mainWindow::kNameArea);
    static constexpr RECT kArrowBox = ToRECT(places::mainWindow::kArrowBox);
    static constexpr RECT kImageWindowRect = ToRECT(places::mainWindow::kImageWindow);
    static constexpr RECT kPreviewWindowRect = ToRECT(places::mainWindow::kPreviewWindow);
    static constexpr int kSeedMaximum = 1000;

    // Seeds the random generator with the time, creates the dispatcher with
    // its handlers and loads the style library.
    MainWin(HINSTANCE instance, HWND owner, WindowManager& manager);
    // Destroys the picture windows, the style menu and its submenus, the
    // dispatcher and its handlers and the brush slots; leaves the modified
    // flag and a stroke count for the final density in gParams.
    ~MainWin() override;

    // The window, its controls, the picture windows and the style menu.
    bool CreateModeless() override;
    void Paint(HDC dc, const RECT* updateRect) override;
    // The command of a control (and of the keys the manager turns into
    // presses).
    int OnControlChanged(int controlId, LPARAM value) override;
    // A style chosen from the style menu.
    int OnCommand(int notifyCode, WPARAM wParam, LPARAM lParam) override;
    int OnLButtonDown(POINT point, WPARAM keys) override;
    int OnLButtonUp(POINT point, WPARAM keys) override;
    int OnMouseMove(POINT point, WPARAM keys) override;
    int OnChar(WPARAM character, LPARAM keyData) override;
    int OnEnter(Control* ignored) override;
    // Every field change (main window group) and whole-style change (both
    // groups): the modified flag, the names, the seed and Jitter Frames.
    void StyleModified(const StyleRecord& style) override;

    // A new folder submenu for the style library's menu building.
    StyleMenu* NewStyleSubmenu() override;

    // Once, when the manager opens the window: the style gParams names (or
    // the default), its brushes in the slots.
    void LoadStartupStyle();
    // An item of the style menu: that style becomes current, fills the slots
    // and gParams, and every window is told.
    void MenuCommand(std::int32_t menuId);
    // Destroys the old style menu and its submenus and builds them anew from
    // the library (after a save or a delete as well).
    void RebuildStyleMenu();
    // Opens the style menu with its corner at `point` (client pixels).
    void OpenStyleMenuAt(POINT point);
    // The image and preview windows go (the manager closes the main window).
    void DestroyChildWindows();

    QDRect ImageWindowClient() const;
    QDRect PreviewWindowClient() const;
    ImageWindow* Image() const { return mImage.get(); }
    PreviewWindow* Preview() const { return mPreview.get(); }
    NumberedPopupMenu* StylePopup() const { return mStyleMenu; }
    bool IsModified() const { return mModified == ::StyleModified::Yes; }
    const std::string& ShownFolder() const { return mFolderName; }
    const std::string& ShownStyle() const { return mStyleName; }
    BrushSlots& Slots() { return mSlots; }

private:
    void AddControls();
    void Command(int controlId);
    void EndEditor(std::int16_t action);
    void Randomize();
    void ShowAbout();
    void SaveStyle();
    void DeleteStyle();
    void InvalidateNameArea();
    void InvalidateBrushes();
    void PaintNameArea(HDC dc);
    void DestroyStyleMenu();
    bool IsVisible() const;

    WindowManager& mManager;
    std::unique_ptr<SlotBrushFactory> mBrushFactory;
    BrushSlots mSlots;
    std::unique_ptr<BrushArea> mBrushArea;
    std::unique_ptr<BrushSlotInteraction> mBrushInteraction;
    std::unique_ptr<EditorDispatcher> mDispatcher;
    std::string mFolderName;
    std::string mStyleName;
    ::StyleModified mModified = ::StyleModified::No;
    bool mFirstPaint = true;
    FontHandle mNameFont;
    NumberedPopupMenu* mStyleMenu = nullptr;  // a control of the window
    std::vector<std::unique_ptr<NumberedPopupMenu>> mStyleSubmenus;
    std::unique_ptr<PreviewWindow> mPreview;
    std::unique_ptr<ImageWindow> mImage;
    ToggleButton* mJitterFrames = nullptr;
    ToggleButton* mDisplayToggle = nullptr;
    ToggleButton* mAutoPreviewToggle = nullptr;
    LinkedNumericField* mSeedField = nullptr;
};
