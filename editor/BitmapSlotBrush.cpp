/*
 * Turns a slot's request for a brush into a Brush wrapped as a SlotBrush. Both makers pass through
 * Wrap, so a Brush that could not be made reaches the slots as a null pointer.
 */
#include "editor/BitmapSlotBrush.h"

namespace {

FullBitmapAfterLoad AfterLoad(KeepFullBitmap keep)
{
    return keep == KeepFullBitmap::Yes ? FullBitmapAfterLoad::Keep : FullBitmapAfterLoad::Drop;
}

class BitmapBrushFactory : public SlotBrushFactory {
public:
    std::unique_ptr<SlotBrush> MakeBuiltIn(std::int32_t id, int slot, KeepFullBitmap keep) override
    {
        return Wrap(Brush::BuiltIn(id, static_cast<std::int16_t>(slot), AfterLoad(keep)));
    }

    std::unique_ptr<SlotBrush> MakeFromFile(const char* path, int slot, KeepFullBitmap keep) override
    {
        return Wrap(Brush::FromFile(path ? path : "", static_cast<std::int16_t>(slot), AfterLoad(keep)));
    }

private:
    static std::unique_ptr<SlotBrush> Wrap(std::unique_ptr<Brush> brush)
    {
        // The wrapper dereferences its brush in every method without a test, so a null one must
        // stop here.
        if (!brush)
            return nullptr;
        return std::make_unique<BitmapSlotBrush>(std::move(brush));
    }
};

}  // namespace

std::unique_ptr<SlotBrushFactory> CreateSlotBrushFactory()
{
    return std::make_unique<BitmapBrushFactory>();
}
