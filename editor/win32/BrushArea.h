// The main window's brush area: the eight brush slots in two columns (their
// 32 x 32 thumbnails) and, beside the style name, the current brush as the
// engine has prepared it, enlarged into its box. The slot interactions (the
// click, the drag of the current brush onto a slot and the brush dialog)
// build on the rectangles kept here.
#pragma once

#include "engine/StyleRecord.h"
#include "resources/ControlPlaces.h"
#include "ui/win32/RectangleHelpers.h"

#include <windows.h>

#include <array>

class BrushSlots;

class BrushArea {
public:
    // Rectangle kBrushSlotCount is the current-brush box.
    static constexpr int kCurrentBrushBox = kBrushSlotCount;
    static constexpr RECT kCurrentBrushRect = ToRECT(places::mainWindow::kCurrentBrush);

    BrushArea();

    // The slot thumbnails at their natural size, then the current brush.
    void Paint(HDC dc, const BrushSlots& slots) const;
    // Invalidates the eight slots and the current-brush box, without erasing.
    void Invalidate(HWND window) const;

    const RECT& Rect(int index) const { return mRects[static_cast<std::size_t>(index)]; }
    // The slot under `point`, or -1.
    int SlotAt(POINT point) const;

private:
    void PaintCurrentBrush(HDC dc) const;

    std::array<RECT, kBrushSlotCount + 1> mRects;
};
