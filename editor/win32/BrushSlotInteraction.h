// What the mouse does in the main window's brush area: a click on a filled
// slot makes its brush current after a short zoom from the slot to the
// current-brush box; a press in the box drags the current brush (an XOR
// outline, the slot under the pointer highlighted) and a release over a slot
// copies it there; Alt+click on a slot opens the brush dialog, which loads a
// brush file into the slot, saves the slot's brush as a BMP file or restores
// the eight default brushes.
//
// Every outline is drawn twice to be erased: XOR with a gray pattern on the
// window's own device context, so nothing of it is left in the window.
#pragma once

#include "editor/BrushSlots.h"
#include "editor/win32/BrushArea.h"
#include "ui/win32/ModalDialog.h"

#include <windows.h>

#include <memory>

class BrushSlotInteraction {
public:
    // Borrows the area, the slots and the window switch (null: no switching).
    BrushSlotInteraction(HINSTANCE instance, const BrushArea& area, BrushSlots& slots, WindowEnabler* windows);
    ~BrushSlotInteraction();
    BrushSlotInteraction(const BrushSlotInteraction&) = delete;
    BrushSlotInteraction& operator=(const BrushSlotInteraction&) = delete;

    // True when the press was the brush area's (a slot or the box).
    bool OnLButtonDown(HWND window, POINT point, WPARAM keys);
    // True when the move was the brush area's (a drag, or over the box).
    bool OnMouseMove(HWND window, POINT point);
    // True when the release was the brush area's (the end of a drag, or
    // over the box).
    bool OnLButtonUp(HWND window, POINT point);

    // The brush dialog for `slot` and what follows its answer.
    void BrushDialogForSlot(HWND window, int slot);
    bool IsDragging() const { return mDragging; }

    // Zoom steps of the click animation and their pauses, in milliseconds.
    static constexpr int kZoomSteps = 10;
    static constexpr int kZoomPauseMs = 10;
    static constexpr int kFlashPauseMs = 30;

private:
    class XorPen;

    void StartDrag(HWND window, POINT point);
    void DragTo(HWND window, POINT point);
    void Drop(HWND window, POINT point);
    void Zoom(HWND window, const RECT& from, const RECT& to);
    void LoadNewBrush(HWND window, int slot);
    void SaveSlotBrush(int slot);
    void LoadDefaults(HWND window);
    void ShowCursor(int cursorId) const;
    // Over the current-brush box its cursor (true: the box's), else the arrow.
    bool ShowCursorFor(POINT point) const;
    void SetEditorEnabled(bool enabled);

    HINSTANCE mInstance;
    const BrushArea& mArea;
    BrushSlots& mSlots;
    WindowEnabler* mWindows;
    std::unique_ptr<SlotBrushFactory> mFactory;

    bool mDragging = false;
    POINT mLastPoint{};
    RECT mOutline{};
    RECT mHighlight{};
    bool mHighlightShown = false;
};
