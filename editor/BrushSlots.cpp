/*
 * Holds the slots' brushes and keeps three things in step with them: the engine's current brush,
 * the parameter block and, for defaults and clicks, the style, which is told by command. Filling
 * from a style replaces only the slots whose new brush loads, then settles which slot is current.
 * MakeSlotCurrent is the single place where the current slot and the engine's brush change, and it
 * does nothing for an empty slot.
 */
#include "editor/BrushSlots.h"

#include "engine/ParameterBlock.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <cstring>

namespace {

constexpr std::int32_t kNoBrush = -1;
constexpr std::int32_t kFirstDefaultBrush = 100;

bool SameBrushRef(const BrushRef& a, const BrushRef& b)
{
    return a.id == b.id && std::strncmp(a.path, b.path, kPathChars) == 0;
}

bool IsEmptyRef(const BrushRef& ref)
{
    return ref.id == kNoBrush && ref.path[0] == '\0';
}

}  // namespace

void StoreBrushInBlock(const BrushRef& brush, std::int16_t& id, char (&path)[kBlockTextBytes])
{
    id = static_cast<std::int16_t>(brush.id);
    std::size_t length = 0;
    // Stops one byte short of the field, leaving room for the terminator. Clearing the whole field
    // before the copy supplies that terminator and removes the tail of a longer earlier path.
    while (length + 1 < sizeof(path) && length < kPathChars && brush.path[length] != '\0')
        ++length;
    std::memset(path, 0, sizeof(path));
    std::memcpy(path, brush.path, length);
}

SlotBrush* BrushSlots::At(int slot) const
{
    if (slot < 0 || slot >= kBrushSlotCount)
        return nullptr;
    return mSlots[static_cast<std::size_t>(slot)].get();
}

// The current slot number stays, so At(CurrentSlot()) is null until that slot is filled again.
void BrushSlots::Empty()
{
    for (auto& brush : mSlots)
        brush.reset();
}

void BrushSlots::MakeSlotCurrent(int slot)
{
    SlotBrush* brush = At(slot);
    if (!brush)
        return;
    mCurrentSlot = slot;
    // The picture is dropped first because MakeCurrent reloads it.
    brush->DropFullBitmap();
    brush->MakeCurrent();
}

void BrushSlots::FillFromStyle(const StyleRecord& style, ParameterBlock& params)
{
    bool matched = false;
    for (int i = 0; i < kBrushSlotCount; ++i) {
        const BrushRef& entry = style.brushSlots[i];
        std::unique_ptr<SlotBrush> brush;
        if (entry.id != kNoBrush)
            brush = mFactory.MakeBuiltIn(entry.id, i, KeepFullBitmap::Yes);
        else if (!IsEmptyRef(entry))
            brush = mFactory.MakeFromFile(entry.path, i, KeepFullBitmap::Yes);
        // A brush that fails to load is destroyed here without being compared, so even the style's
        // current brush then counts as unmatched.
        if (!brush || !brush->HasFullBitmap())
            continue;
        mSlots[static_cast<std::size_t>(i)] = std::move(brush);
        StoreBrushInBlock(entry, params.brushSlotIds[i], params.brushSlotPaths[i]);
        // The loop goes on after a match: if slots 2 and 5 both name the current brush, slot 5
        // ends up current.
        if (SameBrushRef(entry, style.currentBrush)) {
            MakeSlotCurrent(i);
            matched = true;
        }
    }
    if (!matched) {
        // The slots were not emptied first, so the one found may still hold a brush from an
        // earlier style.
        int first = 0;
        while (first < kBrushSlotCount && !At(first))
            ++first;
        if (first < kBrushSlotCount) {
            MakeSlotCurrent(first);
        } else {
            LoadDefaultBrushes(params);
            MakeSlotCurrent(0);
        }
    }
    // Written last and from the style, so the block names the style's brush even when a fallback
    // slot became current.
    StoreBrushInBlock(style.currentBrush, params.currentBrushId,
                      params.currentBrushPath);
}

void BrushSlots::LoadDefaultBrushes(ParameterBlock& params)
{
    Empty();
    for (int i = 0; i < kBrushSlotCount; ++i) {
        BrushRef entry{};
        entry.id = kFirstDefaultBrush + i;
        mSlots[static_cast<std::size_t>(i)] =
            mFactory.MakeBuiltIn(entry.id, i, i == 0 ? KeepFullBitmap::Yes : KeepFullBitmap::No);
        StoreBrushInBlock(entry, params.brushSlotIds[i], params.brushSlotPaths[i]);
        // The address is that of a local entry, valid only until this pass of the loop ends.
        SendCommand(kAppGroup, cSetStyleField, kMemberFirstBrushSlot + i, reinterpret_cast<std::intptr_t>(&entry));
    }
}

void BrushSlots::SelectSlot(int slot, ParameterBlock& params)
{
    SlotBrush* brush = At(slot);
    if (!brush)
        return;
    MakeSlotCurrent(slot);
    const BrushRef entry = brush->Ref();
    SendCommand(kAppGroup, cSetStyleField, kMemberCurrentBrush, reinterpret_cast<std::intptr_t>(&entry));
    StoreBrushInBlock(entry, params.currentBrushId, params.currentBrushPath);
}

bool BrushSlots::Replace(int slot, std::unique_ptr<SlotBrush> brush, ParameterBlock& params)
{
    if (slot < 0 || slot >= kBrushSlotCount || !brush || !brush->HasFullBitmap())
        return false;
    // Must be read before the move below, which leaves `brush` null.
    const BrushRef entry = brush->Ref();
    mSlots[static_cast<std::size_t>(slot)] = std::move(brush);
    StoreBrushInBlock(entry, params.brushSlotIds[slot], params.brushSlotPaths[slot]);
    return true;
}
