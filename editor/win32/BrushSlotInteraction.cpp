/*
 * Turns the mouse messages of the brush area into selecting a brush, dragging the current one onto
 * a slot, or opening the brush dialog. While mDragging is set, moves and the release go to DragTo
 * and Drop instead of only choosing a cursor. XorPen draws the feedback straight on the window, so
 * a shape has to be drawn again from the same rectangle before that rectangle changes. Drop and
 * LoadNewBrush record a changed slot twice, in the BrushSlots object and, through SendCommand, in
 * the style.
 */
#include "editor/win32/BrushSlotInteraction.h"

#include "bitmaps/brush/BuiltInBrushes.h"
#include "bitmaps/brush/win32/BrushFiles.h"
#include "editor/BitmapSlotBrush.h"
#include "editor/win32/BrushDialog.h"
#include "engine/ParameterBlock.h"
#include "host/run/RunState.h"
#include "resources/PictureIds.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <cstdint>

namespace {

constexpr int kDragCursor = cursor::kClosedHand;  // the brush being carried
constexpr int kBoxCursor = cursor::kOpenHand;    // over the current-brush box
constexpr int kHighlightFrames = 4;
constexpr int kZoomFrameCount = 2 * BrushSlotInteraction::kZoomSteps;
// Must stay even: each flash inverts the same frame, so an odd count would leave it on the window.
constexpr int kFlashCount = 4;
// The gray pattern whose rows alternate 0x55 and 0xAA.
constexpr WORD kGrayPatternRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// The owner window handed to the file dialogs, or null when the filter record or its platform data
// is absent.
HWND HostMainWindow()
{
    RunState& run = Run();
    if (!run.gFilterRecord || !run.gFilterRecord->platformData)
        return nullptr;
    return static_cast<HWND>(run.gFilterRecord->platformData->hwnd);
}

StyleRecord CurrentStyle()
{
    // The command fills the record through a pointer passed as an integer. The caller gets its own
    // copy, which does not follow later style changes.
    StyleRecord style{};
    SendCommand(kAppGroup, cGetStyle, reinterpret_cast<std::intptr_t>(&style));
    return style;
}

RECT Grown(const RECT& rect, int by)
{
    return RECT{rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

// The edge of `from` moved towards `to` by step/steps, truncated.
LONG Between(LONG from, LONG to, int step, int steps)
{
    // The product is formed in 64 bits. From 10 to 25 at step 1 of 10 the offset is 15 / 10 = 1,
    // giving 11; at the last step the result is exactly `to`.
    return from + static_cast<LONG>((static_cast<long long>(to - from) * step) / steps);
}

}  // namespace

// Frames drawn in XOR with the gray pattern on a window's device context.
class BrushSlotInteraction::XorPen {
public:
    explicit XorPen(HWND window) : mWindow(window), mDC(GetDC(window))
    {
        mPattern = CreateBitmap(8, 8, 1, 1, kGrayPatternRows);
        mBrush = mPattern ? CreatePatternBrush(mPattern) : nullptr;
        // If the device context or the brush could not be made, nothing is selected and Frame
        // draws nothing.
        if (mDC && mBrush)
            mOldBrush = SelectObject(mDC, mBrush);
    }
    ~XorPen()
    {
        if (mDC) {
            // The old brush goes back first, because GDI objects must not be deleted while
            // selected into a device context.
            if (mOldBrush)
                SelectObject(mDC, mOldBrush);
            ReleaseDC(mWindow, mDC);
        }
        if (mBrush)
            DeleteObject(mBrush);
        if (mPattern)
            DeleteObject(mPattern);
    }
    XorPen(const XorPen&) = delete;
    XorPen& operator=(const XorPen&) = delete;

    // One frame one pixel wide along the inside of `rect`.
    void Frame(const RECT& rect) const
    {
        if (!mDC || !mBrush)
            return;
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (width <= 0 || height <= 0)
            return;
        // Each pixel of the frame must be inverted exactly once, or it would cancel itself. The
        // sides therefore leave out the corners: a 5 x 4 frame takes 5 + 5 pixels for top and
        // bottom and 2 + 2 for the sides. The size checks keep one-pixel-wide or one-pixel-high
        // rectangles from being drawn twice.
        PatBlt(mDC, rect.left, rect.top, width, 1, PATINVERT);
        if (height > 1)
            PatBlt(mDC, rect.left, rect.bottom - 1, width, 1, PATINVERT);
        if (height > 2) {
            PatBlt(mDC, rect.left, rect.top + 1, 1, height - 2, PATINVERT);
            if (width > 1)
                PatBlt(mDC, rect.right - 1, rect.top + 1, 1, height - 2, PATINVERT);
        }
    }
    // The rectangle and the rectangle grown by 1, 2 and 3 pixels.
    void Highlight(const RECT& rect) const
    {
        // The frames are neighboring rings that share no pixel, so a second call with the same
        // rectangle erases all four.
        for (int grow = 0; grow < kHighlightFrames; ++grow)
            Frame(Grown(rect, grow));
    }
    void DoubleFrame(const RECT& rect) const
    {
        Frame(rect);
        Frame(Grown(rect, 1));
    }

private:
    HWND mWindow;
    HDC mDC;
    HBITMAP mPattern = nullptr;
    HBRUSH mBrush = nullptr;
    HGDIOBJ mOldBrush = nullptr;
};

BrushSlotInteraction::BrushSlotInteraction(HINSTANCE instance, const BrushArea& area, BrushSlots& slots,
                                           WindowEnabler* windows)
    : mInstance(instance), mArea(area), mSlots(slots), mWindows(windows), mFactory(CreateSlotBrushFactory())
{
}

BrushSlotInteraction::~BrushSlotInteraction() = default;

void BrushSlotInteraction::ShowCursor(int cursorId) const
{
    HCURSOR cursor = cursorId ? LoadCursorA(mInstance, MAKEINTRESOURCEA(cursorId)) : nullptr;
    SetCursor(cursor ? cursor : LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
}

void BrushSlotInteraction::SetEditorEnabled(bool enabled)
{
    if (mWindows)
        mWindows->SetEnabled(enabled);
}

// --- the mouse ---------------------------------------------------------------

bool BrushSlotInteraction::OnLButtonDown(HWND window, POINT point, WPARAM)
{
    const int slot = mArea.SlotAt(point);
    if (slot >= 0) {
        // A negative state means the key is down. Alt is tested before the slot's content, so the
        // dialog opens for an empty slot too, while a plain click there does nothing but still
        // counts as handled.
        if (GetKeyState(VK_MENU) < 0) {
            BrushDialogForSlot(window, slot);
        } else if (mSlots.At(slot)) {
            Zoom(window, mArea.Rect(slot), mArea.Rect(BrushArea::kCurrentBrushBox));
            // Selected only after the zoom has finished and erased itself. The box is then
            // invalidated so that it is painted with the newly selected brush.
            mSlots.SelectSlot(slot, Painting().gParams);
            const RECT& box = mArea.Rect(BrushArea::kCurrentBrushBox);
            InvalidateRect(window, &box, FALSE);
        }
        return true;
    }
    if (PtInRect(&mArea.Rect(BrushArea::kCurrentBrushBox), point)) {
        StartDrag(window, point);
        return true;
    }
    return false;
}

bool BrushSlotInteraction::OnMouseMove(HWND window, POINT point)
{
    // A drag takes every move, wherever the pointer is, so the dragging cursor is not replaced by
    // the arrow.
    if (mDragging) {
        DragTo(window, point);
        return true;
    }
    return ShowCursorFor(point);
}

bool BrushSlotInteraction::OnLButtonUp(HWND window, POINT point)
{
    if (mDragging) {
        Drop(window, point);
        return true;
    }
    return ShowCursorFor(point);
}

bool BrushSlotInteraction::ShowCursorFor(POINT point) const
{
    if (PtInRect(&mArea.Rect(BrushArea::kCurrentBrushBox), point)) {
        ShowCursor(kBoxCursor);
        return true;
    }
    ShowCursor(0);
    return false;
}

// --- dragging the current brush ---------------------------------------------

void BrushSlotInteraction::StartDrag(HWND window, POINT point)
{
    ShowCursor(kDragCursor);
    // With the capture, moves and the release still reach this window when the pointer leaves it.
    SetCapture(window);
    const RECT& box = mArea.Rect(BrushArea::kCurrentBrushBox);
    // The outline spans (left, top) to (right - 1, bottom - 1) inclusive.
    mOutline = RECT{box.left, box.top, box.right, box.bottom};
    // The first drawing of the outline; DragTo or Drop erases it by drawing mOutline again. The
    // temporary pen gives its device context back at the end of this statement.
    XorPen(window).Frame(mOutline);
    mHighlightShown = false;
    mLastPoint = point;
    mDragging = true;
}

void BrushSlotInteraction::DragTo(HWND window, POINT point)
{
    if (point.x == mLastPoint.x && point.y == mLastPoint.y)
        return;
    XorPen pen(window);
    // Erase at the old place, shift by the pointer's movement, draw at the new one. A move from
    // (100, 50) to (104, 47) shifts the outline by 4 and -3, so the pointer keeps its place within
    // it.
    pen.Frame(mOutline);
    OffsetRect(&mOutline, point.x - mLastPoint.x, point.y - mLastPoint.y);
    pen.Frame(mOutline);
    const int slot = mArea.SlotAt(point);
    if (slot >= 0) {
        const RECT& rect = mArea.Rect(slot);
        const RECT highlight{rect.left - 1, rect.top - 1, rect.right, rect.bottom};
        // Nothing is redrawn while the pointer stays on one slot. On a change the old highlight is
        // erased before mHighlight is overwritten, since its rectangle is needed for that.
        if (!mHighlightShown || !EqualRect(&highlight, &mHighlight)) {
            if (mHighlightShown)
                pen.Highlight(mHighlight);
            mHighlight = highlight;
            pen.Highlight(mHighlight);
            mHighlightShown = true;
        }
    } else if (mHighlightShown) {
        pen.Highlight(mHighlight);
        mHighlightShown = false;
    }
    mLastPoint = point;
}

void BrushSlotInteraction::Drop(HWND window, POINT point)
{
    {
        // Outline and highlight are erased before anything else is done, while the window still
        // shows the pixels they were drawn over.
        XorPen pen(window);
        pen.Frame(mOutline);
        if (mHighlightShown)
            pen.Highlight(mHighlight);
    }
    // Cleared before ReleaseCapture, so that any message it causes finds the drag already over.
    mHighlightShown = false;
    mDragging = false;
    ReleaseCapture();
    const int slot = mArea.SlotAt(point);
    if (slot < 0)
        return;
    // The style's entry is written to the slot first, then a brush is made from it. A built-in id
    // takes precedence over a path; with neither, Replace is given a null brush.
    const BrushRef entry = CurrentStyle().currentBrush;
    SendCommand(kAppGroup, cSetStyleField, kMemberFirstBrushSlot + slot, reinterpret_cast<std::intptr_t>(&entry));
    std::unique_ptr<SlotBrush> brush;
    if (entry.id != kNoBrushId)
        brush = mFactory->MakeBuiltIn(entry.id, slot, KeepFullBitmap::Yes);
    else if (entry.path[0] != '\0')
        brush = mFactory->MakeFromFile(entry.path, slot, KeepFullBitmap::Yes);
    mSlots.Replace(slot, std::move(brush), Painting().gParams);
    InvalidateRect(window, &mArea.Rect(slot), FALSE);
}

// --- the zoom from a slot to the current-brush box ---------------------------

void BrushSlotInteraction::Zoom(HWND window, const RECT& from, const RECT& to)
{
    XorPen pen(window);
    RECT shown{from.left - 1, from.top - 1, from.right, from.bottom};
    // Balances the erasing call that opens the loop's first pass.
    pen.DoubleFrame(shown);
    // The passes run from 0 to 20 and t = step / 2, so t goes from 0 to 10 and the frame moves on
    // even passes only. Those 11 passes pause 10 ms each and the four flashes 30 ms each, so the
    // whole call holds up the thread for at least 230 ms.
    for (int step = 0; step <= kZoomFrameCount; ++step) {
        pen.DoubleFrame(shown);
        const int t = step / 2;
        shown = RECT{Between(from.left, to.left, t, kZoomSteps), Between(from.top, to.top, t, kZoomSteps),
                     Between(from.right, to.right, t, kZoomSteps), Between(from.bottom, to.bottom, t, kZoomSteps)};
        pen.DoubleFrame(shown);
        GdiFlush();
        if (step % 2 == 0)
            Sleep(kZoomPauseMs);
    }
    // Erases the last zoom frame, so the flashes start from a clean window.
    pen.DoubleFrame(shown);
    const RECT flash{to.left + 1, to.top + 1, to.right - 2, to.bottom - 2};
    for (int flashes = 0; flashes < kFlashCount; ++flashes) {
        GdiFlush();
        Sleep(kFlashPauseMs);
        pen.DoubleFrame(flash);
    }
}

// --- the brush dialog ----------------------------------------------------------

void BrushSlotInteraction::BrushDialogForSlot(HWND window, int slot)
{
    auto* brush = dynamic_cast<BitmapSlotBrush*>(mSlots.At(slot));
    // The style's entry names the slot, even when its brush did not load and
    // the slot kept the one it held.
    const std::string name = brush ? BrushDisplayName(CurrentStyle().brushSlots[slot]) : std::string();
    // The thumbnail still belongs to the slot's brush, so the slot is changed only after Run has
    // returned.
    BrushDialog dialog(mInstance, name, brush ? brush->Object().Thumbnail() : nullptr);
    switch (dialog.Run(mWindows)) {
    case kBrushDialogLoad:
        LoadNewBrush(window, slot);
        break;
    case kBrushDialogSave:
        SaveSlotBrush(slot);
        break;
    case kBrushDialogLoadDefaults:
        LoadDefaults(window);
        break;
    default:
        break;
    }
}

void BrushSlotInteraction::LoadNewBrush(HWND window, int slot)
{
    std::unique_ptr<Brush> chosen =
        ChooseBrushFile(HostMainWindow(), static_cast<std::int16_t>(slot), FullBitmapAfterLoad::Keep,
                        [this](bool enabled) { SetEditorEnabled(enabled); });
    // Without a brush, or without its full bitmap, slot and style stay as they were.
    if (!chosen || !chosen->HasFullBitmap())
        return;
    // Copied now because `chosen` is moved from in the next statement.
    const BrushRef entry = chosen->Ref();
    // The style is told only once the slot has taken the brush, so a refused one does not get into
    // the style.
    if (!mSlots.Replace(slot, std::make_unique<BitmapSlotBrush>(std::move(chosen)), Painting().gParams))
        return;
    SendCommand(kAppGroup, cSetStyleField, kMemberFirstBrushSlot + slot, reinterpret_cast<std::intptr_t>(&entry));
    InvalidateRect(window, &mArea.Rect(slot), FALSE);
    UpdateWindow(window);
}

void BrushSlotInteraction::SaveSlotBrush(int slot)
{
    auto* brush = dynamic_cast<BitmapSlotBrush*>(mSlots.At(slot));
    // An empty slot, or one whose brush is not a bitmap brush, has nothing to write.
    if (!brush)
        return;
    SaveBrushFile(brush->Object(), HostMainWindow(), [this](bool enabled) { SetEditorEnabled(enabled); });
}

void BrushSlotInteraction::LoadDefaults(HWND window)
{
    mSlots.LoadDefaultBrushes(Painting().gParams);
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        InvalidateRect(window, &mArea.Rect(slot), FALSE);
    // Paints the invalidated slots at once instead of waiting for the message loop.
    UpdateWindow(window);
}
