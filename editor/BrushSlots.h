// The main editor window's eight brush slots, without their drawing: which
// brush each slot holds, which slot is current, and how a whole style fills
// them. The slots choose the engine's current brush (MakeBrushCurrent) and
// keep the brush fields of the working parameter block in step. Shared by
// the headless editor and the Win32 main window, which adds the thumbnails,
// the drag and drop and the brush dialog on top.
#pragma once

#include "engine/StyleRecord.h"

#include <array>
#include <cstdint>
#include <memory>

#include "engine/ParameterBlock.h"

enum class KeepFullBitmap { No, Yes };

// A brush object in a slot (the brush set's Brush behind an adapter).
class SlotBrush {
public:
    virtual ~SlotBrush() = default;
    // The brush as a style names it: a built-in id, or -1 and a file path.
    virtual BrushRef Ref() const = 0;
    // Whether the brush's full-size picture is loaded; a slot takes a new
    // brush only when it is.
    virtual bool HasFullBitmap() const = 0;
    virtual void DropFullBitmap() = 0;
    // Makes this brush the one the engine paints with (reloading its picture).
    virtual void MakeCurrent() = 0;
};

// Makes the brush objects, so that tests can put fakes in the slots.
class SlotBrushFactory {
public:
    virtual ~SlotBrushFactory() = default;
    // Null when the object cannot be made at all.
    virtual std::unique_ptr<SlotBrush> MakeBuiltIn(std::int32_t id, int slot, KeepFullBitmap keep) = 0;
    virtual std::unique_ptr<SlotBrush> MakeFromFile(const char* path, int slot, KeepFullBitmap keep) = 0;
};

class BrushSlots {
public:
    explicit BrushSlots(SlotBrushFactory& factory) : mFactory(factory) {}

    // Fills the slots from a whole style (after a menu pick, and at start-up
    // after Empty): every slot whose entry loads takes the new brush and its
    // entry goes into `params`; a slot whose brush does not load keeps what
    // it held. The slot that holds the style's current brush becomes current
    // and its brush the engine's; without one the first filled slot does, and
    // with all eight empty the default brushes are loaded and slot 0 becomes
    // current. `params` then names the style's current brush.
    void FillFromStyle(const StyleRecord& style, ParameterBlock& params);

    // Destroys the eight brushes.
    void Empty();

    // Puts built-in brushes 100 to 107 into the slots, untested, and sends
    // each slot's entry as a style field (cSetStyleField 35 + i). The current
    // slot and the engine's brush stay as they were.
    void LoadDefaultBrushes(ParameterBlock& params);

    // A click on slot `slot`: when it holds a brush, that brush becomes the
    // engine's, the slot current, and the style (cSetStyleField 2) and
    // `params` name it. An empty slot changes nothing.
    void SelectSlot(int slot, ParameterBlock& params);

    // Puts `brush` into `slot` when it holds its full picture (the old brush
    // is destroyed) and `params` takes its entry for the slot; a brush
    // without its picture is destroyed and the slot keeps what it held. True
    // when the brush was put. The current slot does not change.
    bool Replace(int slot, std::unique_ptr<SlotBrush> brush, ParameterBlock& params);

    int CurrentSlot() const { return mCurrentSlot; }
    // The brush in `slot`, or null.
    SlotBrush* At(int slot) const;

private:
    void MakeSlotCurrent(int slot);

    SlotBrushFactory& mFactory;
    std::array<std::unique_ptr<SlotBrush>, kBrushSlotCount> mSlots;
    int mCurrentSlot = 0;
};

// Writes a brush into a parameter block's 16-bit id and 64-byte path fields
// (a longer path keeps its first 63 characters).
void StoreBrushInBlock(const BrushRef& brush, std::int16_t& id, char (&path)[kBlockTextBytes]);
