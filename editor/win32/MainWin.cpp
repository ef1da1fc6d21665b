#include "editor/win32/MainWin.h"

#include "ui/win32/Control.h"

#include "editor/BitmapSlotBrush.h"
#include "editor/EditorDispatcher.h"
#include "editor/StartupStyle.h"
#include "editor/win32/BrushArea.h"
#include "editor/win32/BrushSlotInteraction.h"
#include "editor/win32/ImageWindow.h"
#include "editor/win32/PreviewWindow.h"
#include "editor/win32/StyleDialogCommands.h"
#include "editor/win32/WindowManager.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/StyleRecord.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "host/run/win32/AboutBox.h"
#include "platform/Platform.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/CurrentPort.h"
#include "ui/win32/DrawContext.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/NumberedPopupMenu.h"
#include "ui/win32/ToggleButton.h"

namespace {

constexpr int kPictureX = 10;
constexpr int kPictureY = 10;
constexpr COLORREF kNameAreaGray = 0x808080;
constexpr COLORREF kNameWhite = 0xFFFFFF;
constexpr COLORREF kModifiedGray = 0xC0C0C0;
// The names are centred over the name area and the arrow box.
constexpr int kNameSpanLeft = places::mainWindow::kNameArea.left;
constexpr int kNameSpanRight = places::mainWindow::kArrowBox.right;
constexpr int kNameFontSize = 12;
constexpr int kStyleMenuWidth = 100;
constexpr int kStyleMenuHeight = 400;
constexpr std::size_t kShownNameChars = 259;

// The push buttons at their corners; each takes the size of its picture.
namespace at = places::mainWindow;
constexpr ButtonPlace kPushButtons[] = {
    {kApplyButton, at::kApply, picture::kApply},
    {kCancelButton, at::kCancel, picture::kCancel},
    {kPreviewButton, at::kPreview, picture::kPreview},
    {kAboutButton, at::kAbout, picture::kAbout},
    {kSaveStyleButton, at::kSaveStyle, picture::kSaveStyle},
    {kDeleteStyleButton, at::kDeleteStyle, picture::kDeleteStyle},
    {kOpacityButton, at::kOpacityPalette, picture::kOpacityPalette},
    {kColorButton, at::kColorPalette, picture::kColorPalette},
    {kCoverageButton, at::kCoveragePalette, picture::kCoveragePalette},
    {kAngleButton, at::kAnglePalette, picture::kAnglePalette},
    {kSizeButton, at::kSizePalette, picture::kSizePalette},
    {kStyleMenuButton, at::kStyleMenu, {picture::kStyleMenu, picture::kStyleMenu}},
    {kLargePreviewButton, at::kLargePreview, picture::kLargePreview},
};

std::intptr_t Word(const void* pointer)
{
    return reinterpret_cast<std::intptr_t>(pointer);
}

bool Meets(const RECT* update, const RECT& area)
{
    RECT overlap;
    return !update || IntersectRect(&overlap, update, &area);
}

std::string ShownName(const char* text)
{
    std::string name(text, strnlen(text, kPathChars));
    if (name.size() > kShownNameChars)
        name.resize(kShownNameChars);
    return name;
}

QDRect ClientOf(const RECT& rect)
{
    return QDRect{0, 0, static_cast<std::int16_t>(rect.bottom - rect.top), static_cast<std::int16_t>(rect.right - rect.left)};
}

}  // namespace

MainWin::MainWin(HINSTANCE instance, HWND owner, WindowManager& manager)
    : CVDialogWindowInterface(instance, owner, &manager),
      mManager(manager),
      mBrushFactory(CreateSlotBrushFactory()),
      mSlots(*mBrushFactory),
      mBrushArea(std::make_unique<BrushArea>()),
      mBrushInteraction(std::make_unique<BrushSlotInteraction>(instance, *mBrushArea, mSlots, &manager))
{
    mNameFont.Create("Arial", kNameFontSize, kFontBold);
    Painting().random.Seed(static_cast<std::uint32_t>(platform::CurrentTimeSeconds()));
    mDispatcher = std::make_unique<EditorDispatcher>(instance);
}

MainWin::~MainWin()
{
    PaintingContext& painting = Painting();
    DestroyChildWindows();
    DestroyStyleMenu();
    mDispatcher.reset();
    mSlots.Empty();
    painting.gParams.styleModified = IsModified() ? 1 : 0;
    painting.gParams.strokeCount = CountFromDensity(HostImageArea(), painting.gParams.density);
}

// --- contents --------------------------------------------------------------

bool MainWin::CreateModeless()
{
    // The :: is needed because the method StyleModified hides the enum of that name inside the
    // class.
    mModified = ::StyleModified::No;
    SetBackground(kBackground);
    if (!Create(CaptureMode::Free))
        return false;
    AddControls();
    MoveToPicture(kPictureX, kPictureY);
    CenterOnParent();

    mPreview = std::make_unique<PreviewWindow>(GetHandle(), GetInstance(), kPreviewWindowRect, mManager);
    // The image window is given the preview window's pointer, so the preview object is made first
    // and DestroyChildWindows ends the image window first. If either Create fails, that window
    // just stays unshown and the main window still opens.
    mImage = std::make_unique<ImageWindow>(GetHandle(), GetInstance(), kImageWindowRect, mPreview.get(), mManager);
    if (mImage->Create())
        mImage->Show();
    if (mPreview->Create())
        mPreview->Show();
    SetPortWindow(GetHandle());
    RebuildStyleMenu();
    return true;
}

void MainWin::AddControls()
{
    RunState& run = Run();
    AddPushButtons(kPushButtons);
    // The one button without a word on it says what it does.
    if (Control* largePreview = FindControl(kLargePreviewButton)) {
        largePreview->SetToolTipText("Large Preview (L)");
        largePreview->AddToolTip();
    }
    AddPushButton(ToRECT(at::kRandomize), kRandomizeButton, ImagesOf(picture::kRandomize));
    mJitterFrames = AddToggleButton(ToRECT(at::kJitterFrames), kJitterFramesToggle, ImagesOf(picture::kJitterFrames));
    mDisplayToggle = AddToggleButton(ToRECT(at::kWholeImage), kDisplayToggle, ImagesOf(picture::kWholeImage));
    mDisplayToggle->SetValue(run.gImageDisplay == ImageDisplay::WholeImage ? 1 : 0, Redraw::No, Notify::No);
    mAutoPreviewToggle = AddToggleButton(ToRECT(at::kAutoPreview), kAutoPreviewToggle, ImagesOf(picture::kAutoPreview));
    mAutoPreviewToggle->SetValue(run.gAutoPreview ? 1 : 0, Redraw::No, Notify::No);

    auto seedField = std::make_unique<LinkedNumericField>(this, ToRECT(at::kSeedField), kSeedField, "1");
    seedField->SetRange(0, kSeedMaximum);
    mSeedField = AddControl(std::move(seedField));
    if (mSeedField)
        mSeedField->Create();
}

void MainWin::DestroyChildWindows()
{
    mImage.reset();
    mPreview.reset();
}

QDRect MainWin::ImageWindowClient() const
{
    return ClientOf(kImageWindowRect);
}

QDRect MainWin::PreviewWindowClient() const
{
    return ClientOf(kPreviewWindowRect);
}

bool MainWin::IsVisible() const
{
    return GetHandle() && IsWindowVisible(GetHandle());
}

// --- the style menu --------------------------------------------------------

StyleMenu* MainWin::NewStyleSubmenu()
{
    auto submenu = std::make_unique<NumberedPopupMenu>(GetHandle(), RECT{0, 0, 0, 0}, 0, StyleNumbering::Continue);
    if (!submenu->CreateMenu())
        return nullptr;
    // The vector owns the submenu and the caller only borrows it. The pointer stays valid as the
    // vector grows, since only the unique_ptr moves, and ends with DestroyStyleMenu.
    mStyleSubmenus.push_back(std::move(submenu));
    return mStyleSubmenus.back().get();
}

void MainWin::DestroyStyleMenu()
{
    if (mStyleMenu) {
        // The local takes the popup over from the window's controls and keeps it alive to the end
        // of the block, so mStyleMenu can still be used for RemoveAll.
        std::unique_ptr<Control> menu = TakeControl(mStyleMenu);
        // The submenus are this window's: they leave the popup before it goes.
        mStyleMenu->RemoveAll();
        mStyleMenu = nullptr;
    }
    mStyleSubmenus.clear();
}

void MainWin::RebuildStyleMenu()
{
    DestroyStyleMenu();
    mStyleMenu = AddControl(
        std::make_unique<NumberedPopupMenu>(GetHandle(), RECT{0, 0, 0, 0}, kStyleMenuControl, StyleNumbering::Reset));
    if (!mStyleMenu)
        return;
    mStyleMenu->CreateMenu();
    // Each pointer is cast to the interface type before it becomes an integer. With two bases, the
    // address of the StyleMenuOwner part can differ from this, and a receiver that casts the
    // integer back must get that address.
    SendCommand(kAppGroup, cBuildStyleMenu, Word(static_cast<StyleMenuOwner*>(this)),
                Word(static_cast<StyleMenu*>(mStyleMenu)));
}

void MainWin::OpenStyleMenuAt(POINT point)
{
    if (!mStyleMenu)
        return;
    mStyleMenu->SetBounds(RECT{point.x, point.y, point.x + kStyleMenuWidth, point.y + kStyleMenuHeight});
    mStyleMenu->MouseDown(point.x, point.y);
    // The box is the background's: the popup draws no text of its own.
    mStyleMenu->SetBounds(RECT{0, 0, 0, 0});
}

void MainWin::MenuCommand(std::int32_t menuId)
{
    PaintingContext& painting = Painting();
    if (SendCommand(kAppGroup, cSelectStyle, menuId) != 1)
        return;
    StyleRecord style;
    InitStyle(style, nullptr, nullptr);
    SendCommand(kAppGroup, cGetStyle, Word(&style));
    mSlots.FillFromStyle(style, painting.gParams);
    StyleToParams(style, painting.gParams, HostImageArea(), mModified);
    SendCommand(kBroadcast, cStyleChanged, Word(&style));
    SendCommand(kAppGroup, cCheckStyleMenu, Word(static_cast<StyleMenu*>(mStyleMenu)));
    InvalidateNameArea();
    InvalidateBrushes();
    mModified = ::StyleModified::No;
}

void MainWin::LoadStartupStyle()
{
    mModified = ::StyleModified::No;
    mModified = ::LoadStartupStyle(Painting().gParams, HostImageArea(), mStyleMenu, mSlots);
}

// --- commands --------------------------------------------------------------

int MainWin::OnControlChanged(int controlId, LPARAM)
{
    Command(controlId);
    return 1;
}

int MainWin::OnCommand(int, WPARAM wParam, LPARAM lParam)
{
    // Menu commands carry no control window.
    if (lParam == 0)
        MenuCommand(static_cast<std::int32_t>(LOWORD(wParam)));
    return 1;
}

void MainWin::Command(int controlId)
{
    RunState& run = Run();
    PaintingContext& painting = run.painting;
    switch (controlId) {
    case kApplyButton:
        EndEditor(kActionApply);
        break;
    case kCancelButton:
        EndEditor(kActionCancel);
        break;
    case kPreviewButton:
        if (mPreview)
            mPreview->RenderFullPreview();
        break;
    case kLargePreviewButton:
        mManager.Request(WindowKind::LargePreview, kRequestOpen);
        break;
    case kAboutButton:
        ShowAbout();
        break;
    case kSaveStyleButton:
        SaveStyle();
        break;
    case kDeleteStyleButton:
        DeleteStyle();
        break;
    case kJitterFramesToggle: {
        const std::int32_t on = mJitterFrames && mJitterFrames->GetValue() != 0 ? 1 : 0;
        SetStyleField(kMemberJitterFrames, on);
        painting.gParams.jitterFrames = static_cast<std::int16_t>(on);
        break;
    }
    case kOpacityButton:
        mManager.Request(WindowKind::Opacity, kRequestOpen);
        break;
    case kColorButton:
        mManager.Request(WindowKind::Color, kRequestOpen);
        break;
    case kCoverageButton:
        mManager.Request(WindowKind::Coverage, kRequestOpen);
        break;
    case kAngleButton:
        mManager.Request(WindowKind::Angle, kRequestOpen);
        break;
    case kSizeButton:
        mManager.Request(WindowKind::Size, kRequestOpen);
        break;
    case kStyleMenuButton: {
        POINT point;
        GetCursorPos(&point);
        ScreenToClient(GetHandle(), &point);
        OpenStyleMenuAt(point);
        break;
    }
    case kRandomizeButton:
        Randomize();
        break;
    case kSeedField: {
        const std::int32_t seed = mSeedField ? static_cast<std::int32_t>(mSeedField->GetValue()) : 0;
        SetStyleField(kMemberRandomSeed, seed);
        painting.gParams.randomSeed = seed;
        break;
    }
    case kDisplayToggle:
        run.gImageDisplay =
            run.gImageDisplay == ImageDisplay::WholeImage ? ImageDisplay::PreviewRegion : ImageDisplay::WholeImage;
        // The thumbnail and the before-screen differ in size: none of the
        // other picture may stay around the new one.
        if (mImage)
            mImage->Repaint(Background::Erased);
        break;
    case kAutoPreviewToggle:
        run.gAutoPreview = !run.gAutoPreview;
        break;
    default:
        break;
    }
}

void MainWin::EndEditor(std::int16_t action)
{
    if (action == kActionApply)
        mManager.RequestAllPanels(kRequestHide);
    Hide();
    Run().gUserAction = action;
    mManager.CloseMainWindowWhenLoopEnds();
}

void MainWin::Randomize()
{
    const std::int32_t seed = Painting().random.Rand() * kSeedMaximum / kRandMax;
    if (mSeedField)
        mSeedField->SetValue(seed, Redraw::Yes, Notify::No);
    SetStyleField(kMemberRandomSeed, seed);
    Painting().gParams.randomSeed = seed;
}

void MainWin::SaveStyle()
{
    if (!SaveStyleThroughDialog(GetInstance(), &mManager, mStyleName, mFolderName))
        return;
    RebuildStyleMenu();
    mModified = ::StyleModified::No;
    InvalidateNameArea();
}

void MainWin::DeleteStyle()
{
    if (DeleteStyleThroughDialog(GetInstance(), &mManager, mStyleName, mFolderName))
        RebuildStyleMenu();
}

void MainWin::ShowAbout()
{
    // The dialog is given the owner, not this window, so the editor's windows are disabled here
    // separately and get input back only after it closes.
    mManager.SetEnabled(false);
    ShowAboutDialog(GetOwner());
    mManager.SetEnabled(true);
    if (GetHandle())
        SetFocus(GetHandle());
}

// --- style notifications ---------------------------------------------------

void MainWin::StyleModified(const StyleRecord& style)
{
    mModified = ::StyleModified::Yes;
    if (IsVisible())
        InvalidateNameArea();
    mFolderName = ShownName(style.folderName);
    mStyleName = ShownName(style.styleName);
    if (mSeedField)
        mSeedField->SetValue(style.randomSeed, Redraw::Yes, Notify::No);
    if (mJitterFrames)
        mJitterFrames->SetValue(style.jitterFrames != 0 ? 1 : 0, Redraw::Yes, Notify::No);
    if (IsVisible())
        InvalidateBrushes();
}

void MainWin::InvalidateNameArea()
{
    // No erasing is asked for, as PaintNameArea fills the whole area itself.
    if (GetHandle())
        InvalidateRect(GetHandle(), &kNameArea, FALSE);
}

void MainWin::InvalidateBrushes()
{
    mBrushArea->Invalidate(GetHandle());
}

// --- painting and the mouse ------------------------------------------------

void MainWin::Paint(HDC dc, const RECT* updateRect)
{
    CVDialogWindowInterface::Paint(dc, updateRect);
    if (mFirstPaint) {
        if (mPreview && mPreview->GetHandle())
            InvalidateRect(mPreview->GetHandle(), nullptr, TRUE);
        mFirstPaint = false;
    }
    if (Meets(updateRect, kNameArea))
        PaintNameArea(dc);
    if (Meets(updateRect, kArrowBox)) {
        DrawContext context(dc);
        context.FillRect(kArrowBox, kNameAreaGray);
    }
    mBrushArea->Paint(dc, mSlots);
}

void MainWin::PaintNameArea(HDC dc)
{
    DrawContext context(dc);
    context.FillRect(kNameArea, kNameAreaGray);
    const auto centred = [&](const std::string& text, int top, COLORREF color) {
        int width = 0;
        int height = 0;
        context.MeasureText(text.c_str(), &mNameFont, &width, &height);
        // Half of the unused width goes to the left: in a span of 200, a text 80 wide starts 60
        // in. A text wider than the span gives a negative half and starts left of it.
        const int left = kNameSpanLeft + (kNameSpanRight - kNameSpanLeft - width) / 2;
        context.DrawText(text.c_str(), POINT{left, top}, &mNameFont, color);
    };
    centred(mFolderName, at::kFolderNameTop, kNameWhite);
    centred(mStyleName, at::kStyleNameTop, IsModified() ? kModifiedGray : kNameWhite);
}

int MainWin::OnLButtonDown(POINT point, WPARAM keys)
{
    if (Run().gEditorEnabled == 0)
        return 1;
    mManager.MoveToFront(this);
    if (PtInRect(&kNameArea, point) || PtInRect(&kArrowBox, point)) {
        OpenStyleMenuAt(point);
        return 1;
    }
    if (mBrushInteraction->OnLButtonDown(GetHandle(), point, keys))
        return 1;
    return CVDialogWindowInterface::OnLButtonDown(point, keys);
}

int MainWin::OnLButtonUp(POINT point, WPARAM keys)
{
    // A control being pressed gets its release wherever it happens.
    if (!TrackingControl() && mBrushInteraction->OnLButtonUp(GetHandle(), point))
        return 1;
    return CVDialogWindowInterface::OnLButtonUp(point, keys);
}

int MainWin::OnMouseMove(POINT point, WPARAM keys)
{
    if (!TrackingControl() && mBrushInteraction->OnMouseMove(GetHandle(), point))
        return 1;
    return CVDialogWindowInterface::OnMouseMove(point, keys);
}

int MainWin::OnChar(WPARAM character, LPARAM keyData)
{
    // Characters go to the manager with this window named as their source; the base class is not
    // asked, even when the manager takes nothing.
    return mManager.Character(this, character, keyData) ? 1 : 0;
}

int MainWin::OnEnter(Control*)
{
    return mManager.EnterKey() ? 1 : 0;
}
