// The brush objects the editor's slots hold: the brush set's Brush (built-in
// or from a file) behind the SlotBrush interface, made current with the
// engine's MakeBrushCurrent. Shared by the headless editor and the Win32 main
// window, which draws the thumbnails of Object().
#pragma once

#include "bitmaps/brush/Brush.h"
#include "editor/BrushSlots.h"
#include "host/run/RunState.h"

#include <memory>

class BitmapSlotBrush : public SlotBrush {
public:
    explicit BitmapSlotBrush(std::unique_ptr<Brush> brush) : mBrush(std::move(brush)) {}

    BrushRef Ref() const override { return mBrush->Ref(); }
    bool HasFullBitmap() const override { return mBrush->HasFullBitmap(); }
    void DropFullBitmap() override { mBrush->DropFullBitmap(); }
    void MakeCurrent() override { mBrush->MakeCurrent(Painting()); }

    class Brush& Object() { return *mBrush; }

private:
    std::unique_ptr<class Brush> mBrush;
};

// A factory of real brushes for the slots.
std::unique_ptr<SlotBrushFactory> CreateSlotBrushFactory();
